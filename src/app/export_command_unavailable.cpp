// The Windows build has no iCalendar library: the export says so.
#include "app/command_line.h"
#include "app/commands.h"
#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "errors/trap.h"

namespace dadarivo::app {

int RunExportCommand(const std::filesystem::path&, int, int, ConsoleReporting& reporting, std::ostream&) {
  errors::Trap(reporting.reporter, u"main.ExportICalendar", [] {
    throw errors::ProgramError(errors::number::kInternalError,
                               u"This build of the program cannot write iCalendar files: it was built without "
                               u"libical.");
  });
  return kExitFailure;
}

}  // namespace dadarivo::app
