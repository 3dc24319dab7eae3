#include "ical/calendar_export.h"

#include <libical/ical.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "ical/event_identity.h"
#include "ical/calendar_file.h"
#include "ical/libical_handles.h"
#include "platform/program_info.h"

// METHOD:PUBLISH: the calendar is published to be imported or subscribed to,
// not sent as a request; Outlook imports a file only with it. DTSTAMP is then
// when the calendar's information was made. A year's data is constant, so the
// default stamp is fixed too (the first moment of the event's year): exporting
// a year twice, alone or among other years, writes its events the same way,
// so the file can be compared, published without churn and re-imported
// without noise. Nothing in the text depends on the machine's clock, time
// zone or locale: the events are all-day dates, which every client shows on
// that day wherever it is, so the calendar names no time zone (X-WR-TIMEZONE
// would only make some clients convert dates that need no converting).

namespace dadarivo::ical {
namespace {

// The year's events never change; calendars need not reload often.
constexpr int kRefreshWeeks = 1;

// The calendar's own colour: the colour of Advent and Lent, as a CSS name
// (COLOR) and as the RGB value Apple's clients read.
constexpr char kCalendarColour[] = "purple";
constexpr char kCalendarColourRgb[] = "#800080";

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

void AddEvent(icalcomponent* calendar, const CalendarEvent& content, const std::optional<std::chrono::sys_seconds>& stamp) {
  ComponentPtr event(icalcomponent_new(ICAL_VEVENT_COMPONENT));
  if (event == nullptr) ThrowLibicalFailure("make an event");
  const std::string colour = CssColourOf(content.colour);
  const std::string colourWord = toUtf8(yeardata::ColourWord(content.colour));
  const std::chrono::year_month_day nextDay{std::chrono::sys_days{content.date} + std::chrono::days{1}};
  const icaltimetype stampValue = UtcValue(stamp.value_or(StartOfYear(static_cast<int>(content.date.year()))));

  Add(event.get(), icalproperty_new_uid(content.uid.c_str()), "write a UID");
  Add(event.get(), icalproperty_new_dtstamp(stampValue), "write a DTSTAMP");
  Add(event.get(), icalproperty_new_dtstart(DateValue(content.date)), "write a DTSTART");
  Add(event.get(), icalproperty_new_dtend(DateValue(nextDay)), "write a DTEND");
  Add(event.get(), icalproperty_new_summary(content.title.c_str()), "write a SUMMARY");
  Add(event.get(), icalproperty_new_description(content.description.c_str()), "write a DESCRIPTION");
  Add(event.get(), icalproperty_new_class(ICAL_CLASS_PUBLIC), "write CLASS");
  Add(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), "write TRANSP");
  Add(event.get(), icalproperty_new_color(colour.c_str()), "write a COLOR");
  Add(event.get(), icalproperty_new_categories(colourWord.c_str()), "write CATEGORIES");
  // Outlook reads free/busy and all-day from its own properties.
  Add(event.get(), XProperty("X-MICROSOFT-CDO-BUSYSTATUS", "FREE"), "write X-MICROSOFT-CDO-BUSYSTATUS");
  Add(event.get(), XProperty("X-MICROSOFT-CDO-ALLDAYEVENT", "TRUE"), "write X-MICROSOFT-CDO-ALLDAYEVENT");
  icalcomponent_add_component(calendar, event.release());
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

ComponentPtr NewCalendar(int first, int last) {
  ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  if (calendar == nullptr) ThrowLibicalFailure("make a calendar");
  const std::string prodid = "-//" + toUtf8(program_info::kProductName) + "//" + toUtf8(program_info::kExecutableName) +
                             " " + toUtf8(program_info::kVersion) + "//EN";
  const std::string name = CalendarName(first, last);
  // No comma or semicolon: X-WR-CALDESC is written as it is, unescaped.
  const std::string description = name + " from " + toUtf8(program_info::kProductName) +
                                  ": each observance as an all-day event with its liturgical colour and note";

  Add(calendar.get(), icalproperty_new_version("2.0"), "write VERSION");
  Add(calendar.get(), icalproperty_new_prodid(prodid.c_str()), "write PRODID");
  Add(calendar.get(), icalproperty_new_calscale("GREGORIAN"), "write CALSCALE");
  Add(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH), "write METHOD");
  // Name, description and colour in the standard properties (RFC 7986) and
  // in the older ones that Apple, Google and Microsoft clients read.
  Add(calendar.get(), icalproperty_new_name(name.c_str()), "write NAME");
  Add(calendar.get(), XProperty("X-WR-CALNAME", name), "write X-WR-CALNAME");
  Add(calendar.get(), icalproperty_new_description(description.c_str()), "write DESCRIPTION");
  Add(calendar.get(), XProperty("X-WR-CALDESC", description), "write X-WR-CALDESC");
  Add(calendar.get(), icalproperty_new_color(kCalendarColour), "write COLOR");
  Add(calendar.get(), XProperty("X-APPLE-CALENDAR-COLOR", kCalendarColourRgb), "write X-APPLE-CALENDAR-COLOR");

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

std::string ExportEventsAsICalendar(const std::vector<CalendarEvent>& events, int first, int last,
                                    const ExportOptions& options) {
  ComponentPtr calendar = NewCalendar(first, last);
  for (const CalendarEvent& event : events) AddEvent(calendar.get(), event, options.stamp);

  BufferPtr text(icalcomponent_as_ical_string_r(calendar.get()));
  if (text == nullptr) ThrowLibicalFailure("write the calendar as text");
  std::string calendarText(text.get());
  RemoveFoldsInsideLineEnds(calendarText);
  return calendarText;
}

std::string ExportYearAsICalendar(const yeardata::ChurchYear& days, int year, const ExportOptions& options) {
  return ExportEventsAsICalendar(CalendarEventsOf(days), year, year, options);
}

bool ExportYearToFile(const yeardata::ChurchYear& days, int year, const std::filesystem::path& file,
                      errors::ErrorReporter& reporter, std::ostream& standardOutput, const ExportOptions& options) {
  std::string calendarText;
  try {
    calendarText = ExportYearAsICalendar(days, year, options);
  } catch (...) {
    reporter.reportCurrentError(u"basCalendarExport.ExportYearAsICalendar", 0);
    return false;
  }
  return WriteCalendarFile(file, calendarText, reporter, standardOutput);
}

}  // namespace dadarivo::ical
