#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "errors/error_reporter.h"
#include "ical/calendar_events.h"
#include "ical/ics_writer.h"
#include "yeardata/church_day.h"

namespace dadarivo::ical {

struct ExportOptions {
  // DTSTAMP of every event. Without a value it is 00:00:00 UTC on 1 January
  // of the event's year, so every export of a year, alone or among others,
  // writes its events byte for byte the same (see calendar_export.cpp).
  std::optional<std::chrono::sys_seconds> stamp;
};

// The calendar's colour (purple, the colour of Advent and Lent) as the RGB
// value Apple's clients read.
inline constexpr char kCalendarColourRgb[] = "#800080";

// "Church year 2027 from Feastbook Desktop Calendar: each observance as ...":
// what the calendar of the church years `first` to `last` says it holds.
std::string CalendarDescription(int first, int last);

// "BEGIN:VCALENDAR" and the properties every calendar object of the program
// starts with: VERSION, PRODID (the program and its version) and CALSCALE.
void BeginCalendarObject(IcsWriter& calendar);

// The properties of one event's VEVENT, between its BEGIN and END, exactly
// as the export writes them; DTSTAMP as ExportOptions::stamp says.
void AddEventProperties(IcsWriter& calendar, const CalendarEvent& event,
                        const std::optional<std::chrono::sys_seconds>& stamp = std::nullopt);

// The events of the church years `first` to `last` as one iCalendar text
// (UTF-8, CRLF lines, folded and escaped as IcsWriter does), named after
// those years.
std::string ExportEventsAsICalendar(const std::vector<CalendarEvent>& events, int first, int last,
                                    const ExportOptions& options = {});

// One year's days as ExportEventsAsICalendar writes them.
// Throws errors::ProgramError as CalendarEventsOf does.
std::string ExportYearAsICalendar(const yeardata::ChurchYear& days, int year, const ExportOptions& options = {});

// The whole export of one year's days: ExportYearAsICalendar, then
// WriteCalendarFile. A record that cannot be exported is reported under
// "basCalendarExport.ExportYearAsICalendar" and nothing is written. Returns
// true when the calendar was written.
bool ExportYearToFile(const yeardata::ChurchYear& days, int year, const std::filesystem::path& file,
                      errors::ErrorReporter& reporter, std::ostream& standardOutput, const ExportOptions& options = {});

}  // namespace dadarivo::ical
