#include "ical/calendar_export.h"

#include <string>

#include "ical/calendar_file.h"
#include "ical/event_identity.h"
#include "ical/ics_writer.h"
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
// (COLOR); kCalendarColourRgb is the same colour as Apple's clients read it.
constexpr char kCalendarColour[] = "purple";

std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// A DATE-TIME in UTC: 20110101T000000Z.
std::string UtcValue(std::chrono::sys_seconds moment) {
  const auto day = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::hh_mm_ss time{moment - day};
  return BasicDate(std::chrono::year_month_day{day}) + "T" + TwoDigits(time.hours().count()) +
         TwoDigits(time.minutes().count()) + TwoDigits(time.seconds().count()) + "Z";
}

std::chrono::sys_seconds StartOfYear(int year) {
  return std::chrono::sys_days{std::chrono::year{year} / std::chrono::January / 1};
}

void AddEvent(IcsWriter& calendar, const CalendarEvent& event, const std::optional<std::chrono::sys_seconds>& stamp) {
  calendar.Begin("VEVENT");
  AddEventProperties(calendar, event, stamp);
  calendar.End("VEVENT");
}

void BeginCalendar(IcsWriter& calendar, int first, int last) {
  const std::string name = CalendarName(first, last);
  const std::string description = CalendarDescription(first, last);
  const std::string refresh = "P" + std::to_string(kRefreshWeeks) + "W";

  BeginCalendarObject(calendar);
  calendar.AddValue("METHOD", "PUBLISH");
  // Name, description and colour in the standard properties (RFC 7986) and
  // in the older ones that Apple, Google and Microsoft clients read.
  calendar.AddText("NAME", name);
  calendar.AddText("X-WR-CALNAME", name);
  calendar.AddText("DESCRIPTION", description);
  calendar.AddText("X-WR-CALDESC", description);
  calendar.AddText("COLOR", kCalendarColour);
  calendar.AddText("X-APPLE-CALENDAR-COLOR", kCalendarColourRgb);
  // Required by the property's definition, though DURATION is its only type.
  calendar.AddValue("REFRESH-INTERVAL", refresh, "VALUE=DURATION");
  // The older name of the same interval, for programs that read only that.
  calendar.AddValue("X-PUBLISHED-TTL", refresh);
}

}  // namespace

void BeginCalendarObject(IcsWriter& calendar) {
  calendar.Begin("VCALENDAR");
  calendar.AddText("VERSION", "2.0");
  calendar.AddText("PRODID", "-//" + ToUtf8(program_info::kProductName) + "//" +
                                 ToUtf8(program_info::kExecutableName) + " " + ToUtf8(program_info::kVersion) + "//EN");
  calendar.AddText("CALSCALE", "GREGORIAN");
}

void AddEventProperties(IcsWriter& calendar, const CalendarEvent& event,
                        const std::optional<std::chrono::sys_seconds>& stamp) {
  const std::chrono::year_month_day nextDay{std::chrono::sys_days{event.date} + std::chrono::days{1}};

  calendar.AddText("UID", event.uid);
  calendar.AddValue("DTSTAMP", UtcValue(stamp.value_or(StartOfYear(static_cast<int>(event.date.year())))));
  calendar.AddValue("DTSTART", BasicDate(event.date), "VALUE=DATE");
  calendar.AddValue("DTEND", BasicDate(nextDay), "VALUE=DATE");
  calendar.AddText("SUMMARY", event.title);
  calendar.AddText("DESCRIPTION", event.description);
  calendar.AddValue("CLASS", "PUBLIC");
  calendar.AddValue("TRANSP", "TRANSPARENT");
  calendar.AddText("COLOR", CssColourOf(event.colour));
  calendar.AddText("CATEGORIES", ToUtf8(yeardata::ColourWord(event.colour)));
  // Outlook reads free/busy and all-day from its own properties.
  calendar.AddValue("X-MICROSOFT-CDO-BUSYSTATUS", "FREE");
  calendar.AddValue("X-MICROSOFT-CDO-ALLDAYEVENT", "TRUE");
}

std::string CalendarDescription(int first, int last) {
  return CalendarName(first, last) + " from " + ToUtf8(program_info::kProductName) +
         ": each observance as an all-day event with its liturgical colour and note";
}

std::string ExportEventsAsICalendar(const std::vector<CalendarEvent>& events, int first, int last,
                                    const ExportOptions& options) {
  IcsWriter calendar;
  BeginCalendar(calendar, first, last);
  for (const CalendarEvent& event : events) AddEvent(calendar, event, options.stamp);
  calendar.End("VCALENDAR");
  return calendar.text();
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
