#include "publish/own_event.h"

#include "common/text.h"
#include "ical/calendar_export.h"
#include "ical/event_identity.h"
#include "ical/ics_writer.h"
#include "publish/event_content.h"

namespace dadarivo::publish {
namespace {

// A calendar resource holds one event and no METHOD (RFC 4791, 4.1).
std::string CalendarText(const ical::CalendarEvent& event, int year, const std::string& digest) {
  ical::IcsWriter calendar;
  ical::BeginCalendarObject(calendar);
  calendar.Begin("VEVENT");
  ical::AddEventProperties(calendar, event);
  calendar.AddValue(kYearProperty, std::to_string(year));
  if (!digest.empty()) calendar.AddValue(kDigestProperty, digest);
  calendar.End("VEVENT");
  calendar.End("VCALENDAR");
  return calendar.text();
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

// '@' may stand in a path segment as it is (RFC 3986, 3.3).
std::string ResourceName(std::string_view uid) { return PercentEncoded(uid, "@") + ".ics"; }

}  // namespace dadarivo::publish
