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

}  // namespace dadarivo::ical
