#include "publish/event_content.h"

#include <libical/ical.h>
#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace dadarivo::publish {
namespace {

struct FreeComponent {
  void operator()(icalcomponent* component) const noexcept { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, FreeComponent>;

struct FreeIcalText {
  void operator()(char* text) const noexcept { icalmemory_free_buffer(text); }
};

bool IsOwnMark(icalproperty* property, const char* name) {
  if (icalproperty_isa(property) != ICAL_X_PROPERTY) return false;
  const char* xName = icalproperty_get_x_name(property);
  if (xName == nullptr) return false;
  const std::string_view given(xName);
  const std::string_view wanted(name);
  return given.size() == wanted.size() && std::equal(given.begin(), given.end(), wanted.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

bool IsAnyOwnMark(icalproperty* property) {
  return IsOwnMark(property, kYearProperty) || IsOwnMark(property, kDigestProperty);
}

// The property as libical writes it, its folds and its line end taken out.
std::string UnfoldedLine(icalproperty* property) {
  const std::unique_ptr<char, FreeIcalText> text(icalproperty_as_ical_string_r(property));
  if (!text) throw std::bad_alloc();
  std::string folded(text.get());
  std::string line;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (folded[i] == '\r' && i + 1 < folded.size() && folded[i + 1] == '\n') {
      ++i;
      if (i + 1 < folded.size() && (folded[i + 1] == ' ' || folded[i + 1] == '\t')) ++i;
      continue;
    }
    if (folded[i] == '\n') {
      if (i + 1 < folded.size() && (folded[i + 1] == ' ' || folded[i + 1] == '\t')) ++i;
      continue;
    }
    line += folded[i];
  }
  return line;
}

std::string Normalized(icalcomponent* component) {
  std::vector<std::string> lines;
  for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); property != nullptr;
       property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
    if (!IsAnyOwnMark(property)) lines.push_back(UnfoldedLine(property));
  }
  for (icalcomponent* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner != nullptr;
       inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    const std::string kind = icalcomponent_kind_to_string(icalcomponent_isa(inner));
    lines.push_back("BEGIN:" + kind + "\n" + Normalized(inner) + "\nEND:" + kind);
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

Component Parsed(std::string_view calendarText) {
  // libical must not end the program over what a server sends.
  icalerror_set_errors_are_fatal(0);
  const std::string text(calendarText);
  Component calendar(icalparser_parse_string(text.c_str()));
  icalerror_clear_errno();
  return calendar;
}

// The first VEVENT of a parsed text: the text itself or inside its VCALENDAR.
icalcomponent* FirstEvent(icalcomponent* calendar) {
  if (calendar == nullptr) return nullptr;
  if (icalcomponent_isa(calendar) == ICAL_VEVENT_COMPONENT) return calendar;
  return icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
}

std::string MarkValue(icalcomponent* event, const char* name) {
  for (icalproperty* property = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); property != nullptr;
       property = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
    if (IsOwnMark(property, name)) {
      const char* value = icalproperty_get_x(property);
      return value != nullptr ? value : "";
    }
  }
  return "";
}

std::optional<int> YearOf(const std::string& text) {
  int year = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return year;
}

}  // namespace

std::optional<std::string> NormalizedEvent(std::string_view calendarText) {
  const Component calendar = Parsed(calendarText);
  icalcomponent* event = FirstEvent(calendar.get());
  if (event == nullptr) return std::nullopt;
  return Normalized(event);
}

std::string ContentDigest(std::string_view content) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(content.data(), content.size(), digest, &size, EVP_sha256(), nullptr) != 1) throw std::bad_alloc();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0F];
  }
  return hex;
}

std::optional<EventContent> ReadEventContent(std::string_view calendarText) {
  const Component calendar = Parsed(calendarText);
  icalcomponent* event = FirstEvent(calendar.get());
  if (event == nullptr) return std::nullopt;
  const char* uid = icalcomponent_get_uid(event);
  if (uid == nullptr || *uid == '\0') return std::nullopt;
  EventContent content;
  content.uid = uid;
  content.year = YearOf(MarkValue(event, kYearProperty));
  content.markedDigest = MarkValue(event, kDigestProperty);
  content.digest = ContentDigest(Normalized(event));
  return content;
}

}  // namespace dadarivo::publish
