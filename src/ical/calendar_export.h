#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "yeardata/church_day.h"

namespace dadarivo::ical {

struct ExportOptions {
  // DTSTAMP of every event. Without a value it is 00:00:00 UTC on 1 January
  // of the exported year, so two exports of one year are byte for byte the
  // same (see calendar_export.cpp for why).
  std::optional<std::chrono::sys_seconds> stamp;
};

// The year as one iCalendar text (UTF-8, CRLF lines, folded and escaped as
// IcsWriter does): one all-day event per observance of each day, with the
// note it owns; a day's season note goes to its first event, or, on a day
// without observances, to an event titled by the day's season. Days with
// neither are left out. `year` names the calendar and gives the default stamp.
//
// Throws errors::ProgramError for a date that is not a day of the calendar.
std::string ExportYearAsICalendar(const yeardata::ChurchYear& days, int year, const ExportOptions& options = {});

}  // namespace dadarivo::ical
