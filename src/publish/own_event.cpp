#include "publish/own_event.h"

#include "ical/calendar_export.h"
#include "ical/event_identity.h"
#include "ical/ics_writer.h"
#include "platform/program_info.h"
#include "publish/event_content.h"

namespace dadarivo::publish {
namespace {

// A calendar resource holds one event and no METHOD (RFC 4791, 4.1).
std::string CalendarText(const ical::CalendarEvent& event, int year, const std::string& digest) {
  ical::IcsWriter calendar;
  calendar.Begin("VCALENDAR");
  calendar.AddText("VERSION", "2.0");
  calendar.AddText("PRODID", "-//" + ToUtf8(program_info::kProductName) + "//" + ToUtf8(program_info::kExecutableName) +
                                 " " + ToUtf8(program_info::kVersion) + "//EN");
  calendar.AddText("CALSCALE", "GREGORIAN");
  calendar.Begin("VEVENT");
  ical::AddEventProperties(calendar, event);
  calendar.AddValue(kYearProperty, std::to_string(year));
  if (!digest.empty()) calendar.AddValue(kDigestProperty, digest);
  calendar.End("VEVENT");
  calendar.End("VCALENDAR");
  return calendar.text();
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '@';
}

}  // namespace

OwnEvent MakeOwnEvent(const ical::CalendarEvent& event, int year) {
  // The digest is of the content without the marks, so it is found the
  // same way from the text the server gives back.
  const auto content = NormalizedEvent(CalendarText(event, year, ""));
  OwnEvent own{event.uid, year, event.title, "", ContentDigest(content.value_or(""))};
  own.body = CalendarText(event, year, own.digest);
  return own;
}

bool IsOwnUid(std::string_view uid) {
  const std::string suffix = ical::UidSuffix();
  return uid.size() > suffix.size() && uid.ends_with(suffix);
}

std::string ResourceName(std::string_view uid) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (const char c : uid) {
    if (IsUnreserved(c)) {
      name += c;
    } else {
      const auto octet = static_cast<unsigned char>(c);
      name += '%';
      name += kHex[octet >> 4];
      name += kHex[octet & 0x0F];
    }
  }
  return name + ".ics";
}

}  // namespace dadarivo::publish
