#include "ical/calendar_file.h"

#include <ostream>
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "ical/atomic_file.h"

namespace dadarivo::ical {

bool WriteCalendarFile(const std::filesystem::path& file, std::string_view calendarText,
                       errors::ErrorReporter& reporter, std::ostream& standardOutput) {
  try {
    if (file == kStandardOutputName) {
      standardOutput.write(calendarText.data(), static_cast<std::streamsize>(calendarText.size()));
      standardOutput.flush();
      if (!standardOutput) {
        throw errors::ProgramError(errors::number::kDeviceIoError,
                                   u"Device I/O error: could not write the calendar to standard output");
      }
      return true;
    }
    WriteFileAtomically(file, calendarText);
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
