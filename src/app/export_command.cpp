#include <optional>

#include "app/commands.h"
#include "app/note_parts.h"
#include "errors/trap.h"
#include "ical/calendar_file.h"
#include "yeardata/note_owners.h"
#include "yeardata/year_selection.h"

namespace dadarivo::app {

int RunExportCommand(const std::filesystem::path& file, int year, ConsoleReporting& reporting, std::ostream& out) {
  yeardata::YearTable table;
  std::optional<yeardata::NoteOwnerLookup> owners;
  const bool loaded = errors::Trap(reporting.reporter, u"main.ExportICalendar", [&] {
    yeardata::LoadYearTableFor(year, table);
    owners.emplace();
  });
  const bool written =
      loaded && ical::ExportYearToFile(table, year, NotePartsFrom(*owners), file, reporting.reporter, out);
  return ExitStatus(written, reporting);
}

}  // namespace dadarivo::app
