#pragma once

#include <chrono>
#include <vector>

#include "ical/calendar_export.h"
#include "yeardata/year_table.h"

namespace dadarivo::ical {

// A day of the table that becomes at least one event.
struct CalendarDay {
  std::chrono::year_month_day date;
  DayFields fields;
  // The church season the day falls in; the title of its event when the day
  // has a note but no name.
  Text season;
};

// The days of `table` that carry a name or a note, in table order. Throws
// errors::ProgramError for a record whose date is not a day of the calendar.
std::vector<CalendarDay> ReadCalendarDays(const yeardata::YearTable& table);

// The note as a reader sees it: the table stores its notes ready for a SQL
// literal, so a doubled straight apostrophe stands for one.
Text ReadableNote(TextView storedNote);

}  // namespace dadarivo::ical
