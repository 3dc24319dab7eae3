#include "app/commands.h"
#include "errors/trap.h"
#include "ical/calendar_file.h"
#include "yeardata/year_selection.h"

namespace dadarivo::app {

int RunExportCommand(const std::filesystem::path& file, int year, const yeardata::ParishOptions& parish,
                     ConsoleReporting& reporting, std::ostream& out) {
  yeardata::ChurchYear days;
  const bool loaded =
      errors::Trap(reporting.reporter, u"main.ExportICalendar", [&] { days = yeardata::ChurchYearFor(year, parish); });
  const bool written = loaded && ical::ExportYearToFile(days, year, file, reporting.reporter, out);
  return ExitStatus(written, reporting);
}

}  // namespace dadarivo::app
