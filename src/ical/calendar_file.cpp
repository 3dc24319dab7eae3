#include "ical/calendar_file.h"

#include <ostream>
#include <string>

#include "platform/standard_streams.h"
#include "platform/whole_file.h"

namespace dadarivo::ical {

bool WriteCalendarFile(const std::filesystem::path& file, std::string_view calendarText,
                       errors::ErrorReporter& reporter, std::ostream& standardOutput) {
  try {
    if (file == kStandardOutputName) {
      platform::WriteAndFlush(standardOutput, calendarText);
    } else {
      platform::WriteFileWhole(file, calendarText);
    }
    return true;
  } catch (...) {
    reporter.reportCurrentError(u"basCalendarExport.WriteCalendarFile", 0);
    return false;
  }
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
