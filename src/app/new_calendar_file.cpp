#include "app/new_calendar_file.h"

#include "calendar_db/calendar_schema.h"
#include "errors/program_error.h"
#include "platform/file_failure.h"
#include "platform/whole_file.h"

namespace dadarivo::app {

void CreateCalendarFile(const std::filesystem::path& file) {
  platform::CreateFileWhole(file, [&](const std::filesystem::path& workPath) {
    try {
      db::CreateCalendarDatabase(workPath);
    } catch (const errors::ProgramError& failure) {
      throw errors::ProgramError(failure.number(), u"The calendar database '" + platform::PathText(file) +
                                                       u"' could not be created. " + failure.description());
    }
  });
}

}  // namespace dadarivo::app
