#include "app/commands.h"

#include <ostream>

#include "app/command_line.h"
#include "app/console_view.h"
#include "calendar_db/calendar_database.h"
#include "calendar_db/calendar_schema.h"
#include "errors/trap.h"
#include "update/update_run.h"

namespace dadarivo::app {
namespace {

std::string Counted(int count, const std::string& singular, const std::string& plural, const std::string& what) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural) + " " + what;
}

}  // namespace

std::string SummaryLine(const update::UpdateSummary& summary) {
  return Counted(summary.daysInserted, "day", "days", "inserted") + ", " +
         Counted(summary.daysUpdated, "day", "days", "updated") + ", " +
         Counted(summary.eventsAdded, "event", "events", "added") + ", " +
         Counted(summary.eventsAlreadyPresent, "event", "events", "already present") + ".";
}

int RunUpdateCommand(const Text& databaseFile, errors::ErrorReporter& reporter, std::ostream& out) {
  db::CalendarDatabase database(reporter);
  update::UpdateRun run(database, reporter);
  ConsoleView view(out);
  run.Update(databaseFile, view);
  return view.exitStatus();
}

int RunCreateDatabaseCommand(const std::filesystem::path& file, errors::ErrorReporter& reporter) {
  const bool created = errors::Trap(reporter, u"main.CreateDatabase", [&] { db::CreateCalendarDatabase(file); });
  return created ? kExitSuccess : kExitFailure;
}

}  // namespace dadarivo::app
