#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "errors/error_reporter.h"

namespace dadarivo::ical {

// The file name that means standard output.
inline constexpr std::string_view kStandardOutputName = "-";

// Writes `calendarText` to `file` whole or not at all (see
// platform::WriteFileWhole), or to `standardOutput` when `file` is "-". A failure is reported once under
// "basCalendarExport.WriteCalendarFile" and gives false; no half file is left.
bool WriteCalendarFile(const std::filesystem::path& file, std::string_view calendarText,
                       errors::ErrorReporter& reporter, std::ostream& standardOutput);

}  // namespace dadarivo::ical
