#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "errors/error_reporter.h"
#include "ical/calendar_export.h"
#include "yeardata/church_day.h"

namespace dadarivo::ical {

// The file name that means standard output.
inline constexpr std::string_view kStandardOutputName = "-";

// Writes `calendarText` to `file` whole or not at all (see
// platform::WriteFileWhole), or to `standardOutput` when `file` is "-". A failure is reported once under
// "basCalendarExport.WriteCalendarFile" and gives false; no half file is left.
bool WriteCalendarFile(const std::filesystem::path& file, std::string_view calendarText,
                       errors::ErrorReporter& reporter, std::ostream& standardOutput);

// The whole export: ExportYearAsICalendar, then WriteCalendarFile. A record
// that cannot be exported is reported under
// "basCalendarExport.ExportYearAsICalendar" and nothing is written. Returns
// true when the calendar was written.
bool ExportYearToFile(const yeardata::ChurchYear& days, int year, const std::filesystem::path& file,
                      errors::ErrorReporter& reporter, std::ostream& standardOutput, const ExportOptions& options = {});

}  // namespace dadarivo::ical
