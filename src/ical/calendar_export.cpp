#include "ical/calendar_export.h"

#include <libical/ical.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "ical/event_identity.h"
#include "ical/libical_handles.h"
#include "platform/program_info.h"

// The calendar carries no METHOD: it is published to be imported or
// subscribed to, not sent as a request. Without METHOD, DTSTAMP tells when the
// event's information last changed, not when the file was made. A year's
// data is constant, so the default stamp is fixed too (the first moment of
// the year): exporting a year twice gives the same file, which can be
// compared, published without churn and re-imported without noise.

namespace dadarivo::ical {
namespace {

// The year's events never change; calendars need not reload often.
constexpr int kRefreshWeeks = 1;

[[noreturn]] void ThrowLibicalFailure(const char* what) {
  throw errors::ProgramError(errors::number::kInternalError, u"Internal error: the calendar library could not " +
                                                                 fromUtf8(what) + u" (" +
                                                                 fromUtf8(icalerror_strerror(icalerrno)) + u")");
}

// Adds `property` to `component`, which then owns it.
void Add(icalcomponent* component, icalproperty* property, const char* what) {
  if (property == nullptr) ThrowLibicalFailure(what);
  icalcomponent_add_property(component, property);
}

icalproperty* XProperty(const char* name, const std::string& value) {
  PropertyPtr property(icalproperty_new_x(value.c_str()));
  if (property == nullptr) return nullptr;
  icalproperty_set_x_name(property.get(), name);
  return property.release();
}

icaltimetype DateValue(std::chrono::year_month_day date) {
  icaltimetype value = icaltime_null_date();
  value.year = static_cast<int>(date.year());
  value.month = static_cast<int>(static_cast<unsigned>(date.month()));
  value.day = static_cast<int>(static_cast<unsigned>(date.day()));
  return value;
}

icaltimetype UtcValue(std::chrono::sys_seconds moment) {
  const auto day = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{moment - day};
  icaltimetype value = icaltime_null_time();
  value.year = static_cast<int>(date.year());
  value.month = static_cast<int>(static_cast<unsigned>(date.month()));
  value.day = static_cast<int>(static_cast<unsigned>(date.day()));
  value.hour = static_cast<int>(time.hours().count());
  value.minute = static_cast<int>(time.minutes().count());
  value.second = static_cast<int>(time.seconds().count());
  value.zone = icaltimezone_get_utc_timezone();
  return value;
}

std::chrono::sys_seconds StartOfYear(int year) {
  return std::chrono::sys_days{std::chrono::year{year} / std::chrono::January / 1};
}

struct EventContent {
  std::string uid;
  std::string title;
  std::string note;  // empty: no DESCRIPTION
};

void AddEvent(icalcomponent* calendar, const yeardata::ChurchDay& day, const EventContent& content,
              const icaltimetype& stamp) {
  ComponentPtr event(icalcomponent_new(ICAL_VEVENT_COMPONENT));
  if (event == nullptr) ThrowLibicalFailure("make an event");
  const std::string colour = CssColourOf(day.colour);
  const std::string colourWord = toUtf8(yeardata::ColourWord(day.colour));
  const std::chrono::year_month_day nextDay{std::chrono::sys_days{day.date} + std::chrono::days{1}};

  Add(event.get(), icalproperty_new_uid(content.uid.c_str()), "write a UID");
  Add(event.get(), icalproperty_new_dtstamp(stamp), "write a DTSTAMP");
  Add(event.get(), icalproperty_new_dtstart(DateValue(day.date)), "write a DTSTART");
  Add(event.get(), icalproperty_new_dtend(DateValue(nextDay)), "write a DTEND");
  Add(event.get(), icalproperty_new_summary(content.title.c_str()), "write a SUMMARY");
  if (!content.note.empty()) {
    Add(event.get(), icalproperty_new_description(content.note.c_str()), "write a DESCRIPTION");
  }
  Add(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), "write TRANSP");
  Add(event.get(), icalproperty_new_color(colour.c_str()), "write a COLOR");
  Add(event.get(), icalproperty_new_categories(colourWord.c_str()), "write CATEGORIES");
  icalcomponent_add_component(calendar, event.release());
}

// One event per observance with the note it owns; the season's note goes to
// the first. A note without an observance still belongs on its day: it
// becomes the season's event.
void AddDay(icalcomponent* calendar, const yeardata::ChurchDay& day, const icaltimetype& stamp) {
  if (!day.date.ok()) {
    throw errors::ProgramError(errors::number::kTypeMismatch,
                               u"Type mismatch: " + fromUtf8(BasicDate(day.date)) + u" is not a day of the calendar");
  }
  std::vector<Text> titles;
  std::vector<Text> notes;
  for (const yeardata::DayObservance& observance : day.observances) {
    titles.push_back(observance.name);
    notes.push_back(observance.note);
  }
  if (day.seasonNote) {
    if (titles.empty()) {
      titles.emplace_back(yeardata::SeasonName(day.season));
      notes.emplace_back();
    }
    notes.front() = notes.front().empty() ? day.seasonNote->text : day.seasonNote->text + u' ' + notes.front();
  }
  const std::vector<std::string> uids = EventUids(day.date, titles);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    AddEvent(calendar, day, {uids[i], toUtf8(titles[i]), toUtf8(notes[i])}, stamp);
  }
}

// libical 3.0 sometimes folds a content line between its own closing CR and
// LF, when the line's last segment fills a folded line exactly: the line then
// ends "\r\r\n \n". The fold holds nothing, so taking it out gives the line
// libical meant. Values never hold a bare CR, so the pattern means only this.
void RemoveFoldsInsideLineEnds(std::string& text) {
  constexpr std::string_view kMisfolded = "\r\r\n \n";
  constexpr std::string_view kLineEnd = "\r\n";
  for (std::size_t at = text.find(kMisfolded); at != std::string::npos; at = text.find(kMisfolded, at)) {
    text.replace(at, kMisfolded.size(), kLineEnd);
    at += kLineEnd.size();
  }
}

ComponentPtr NewCalendar(int year) {
  ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  if (calendar == nullptr) ThrowLibicalFailure("make a calendar");
  const std::string prodid = "-//" + toUtf8(program_info::kProductName) + "//" + toUtf8(program_info::kExecutableName) +
                             " " + toUtf8(program_info::kVersion) + "//EN";
  const std::string name = "Church year " + std::to_string(year);

  Add(calendar.get(), icalproperty_new_version("2.0"), "write VERSION");
  Add(calendar.get(), icalproperty_new_prodid(prodid.c_str()), "write PRODID");
  Add(calendar.get(), icalproperty_new_calscale("GREGORIAN"), "write CALSCALE");
  Add(calendar.get(), icalproperty_new_name(name.c_str()), "write NAME");
  Add(calendar.get(), XProperty("X-WR-CALNAME", name), "write X-WR-CALNAME");

  icaldurationtype refresh = icaldurationtype_null_duration();
  refresh.weeks = kRefreshWeeks;
  PropertyPtr refreshInterval(icalproperty_new_refreshinterval(refresh));
  if (refreshInterval == nullptr) ThrowLibicalFailure("write REFRESH-INTERVAL");
  // Required by the property's definition, though DURATION is its only type.
  icalproperty_add_parameter(refreshInterval.get(), icalparameter_new_value(ICAL_VALUE_DURATION));
  Add(calendar.get(), refreshInterval.release(), "write REFRESH-INTERVAL");
  // The older name of the same interval, for programs that read only that.
  const BufferPtr refreshText(icaldurationtype_as_ical_string_r(refresh));
  if (refreshText == nullptr) ThrowLibicalFailure("write X-PUBLISHED-TTL");
  Add(calendar.get(), XProperty("X-PUBLISHED-TTL", refreshText.get()), "write X-PUBLISHED-TTL");
  return calendar;
}

}  // namespace

std::string ExportYearAsICalendar(const yeardata::ChurchYear& days, int year, const ExportOptions& options) {
  const icaltimetype stamp = UtcValue(options.stamp.value_or(StartOfYear(year)));
  ComponentPtr calendar = NewCalendar(year);
  for (const yeardata::ChurchDay& day : days) AddDay(calendar.get(), day, stamp);

  BufferPtr text(icalcomponent_as_ical_string_r(calendar.get()));
  if (text == nullptr) ThrowLibicalFailure("write the calendar as text");
  std::string calendarText(text.get());
  RemoveFoldsInsideLineEnds(calendarText);
  return calendarText;
}

}  // namespace dadarivo::ical
