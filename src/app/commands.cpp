#include "app/commands.h"

#include <ostream>

#include "app/command_line.h"
#include "app/console_view.h"
#include "app/new_calendar_file.h"
#include "app/standard_output.h"
#include "calendar_db/calendar_database.h"
#include "data_access/file_system.h"
#include "errors/trap.h"
#include "ical/calendar_events.h"
#include "ical/calendar_file.h"
#include "ical/outlook_csv.h"
#include "update/update_run.h"

namespace dadarivo::app {
namespace {

std::string Counted(int count, const std::string& singular, const std::string& plural, const std::string& what) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural) + " " + what;
}

}  // namespace

std::string SummaryLine(const update::UpdateSummary& summary, int reportedErrors) {
  std::string line = Counted(summary.daysInserted, "day", "days", "inserted") + ", " +
                     Counted(summary.daysUpdated, "day", "days", "updated") + ", " +
                     Counted(summary.daysAlreadyRight, "day", "days", "already right") + ", " +
                     Counted(summary.eventsAdded, "event", "events", "added") + ", " +
                     Counted(summary.eventsAlreadyPresent, "event", "events", "already present");
  if (reportedErrors > 0) line += "; " + Counted(reportedErrors, "error", "errors", "reported");
  return line + ".";
}

int ExitStatus(bool completed, const ConsoleReporting& reporting) {
  return completed ? errors::CompletedExitStatus(reporting.reportedErrors()) : kExitFailure;
}

int RunUpdateCommand(const Text& databaseFile, int year, ConsoleReporting& reporting, std::ostream& out,
                     const Text& driver, const yeardata::ParishOptions& parish) {
  db::CalendarDatabase database(reporting.reporter);
  if (!driver.empty()) database.setDriver(driver);
  update::UpdateRun run(database, reporting.reporter, year, parish);
  ConsoleView view(out, reporting);
  run.Update(databaseFile, view);
  return view.exitStatus();
}

int RunUpdateYearsCommand(const Text& databaseFile, int first, int last, std::ostream& out, const Text& driver,
                          const yeardata::ParishOptions& parish) {
  int status = kExitSuccess;
  for (int year = first; year <= last; ++year) {
    if (first != last) {
      out << "Church year " << year << '\n';
    }
    // Each year counts its own reported errors for its summary line.
    ConsoleReporting reporting;
    const int yearStatus = RunUpdateCommand(databaseFile, year, reporting, out, driver, parish);
    if (yearStatus == kExitFailure) return kExitFailure;
    if (yearStatus != kExitSuccess) status = yearStatus;
  }
  return status;
}

int RunCsvExportCommand(const std::filesystem::path& file, int first, int last, const yeardata::ParishOptions& parish,
                        ConsoleReporting& reporting, std::ostream& out) {
  std::string csv;
  const bool made = errors::Trap(reporting.reporter, u"main.ExportCsv", [&] {
    csv = ical::EventsAsOutlookCsv(ical::CalendarEventsOfYears(first, last, parish));
  });
  const bool written = made && ical::WriteCalendarFile(file, csv, reporting.reporter, out);
  return ExitStatus(written, reporting);
}

int RunCreateDatabaseCommand(const std::filesystem::path& file, ConsoleReporting& reporting) {
  const bool created = errors::Trap(reporting.reporter, u"main.CreateDatabase", [&] { CreateCalendarFile(file); });
  return ExitStatus(created, reporting);
}

int RunShowTextCommand(const std::string& text, ConsoleReporting& reporting, std::ostream& out) {
  out << text;
  return ExitStatus(OutputWritten(out, reporting.reporter, u"main.ShowText"), reporting);
}

int RunConsoleCommand(const CommandLine& commandLine, std::ostream& out) {
  ConsoleReporting reporting;
  switch (commandLine.action) {
    case Action::CreateDatabase:
      return RunCreateDatabaseCommand(db::PathOfName(FromFileName(commandLine.file)), reporting);
    case Action::ExportICalendar:
      return RunExportCommand(db::PathOfName(FromFileName(commandLine.file)), commandLine.year, commandLine.lastYear,
                              commandLine.parish, reporting, out);
    case Action::ExportCsv:
      return RunCsvExportCommand(db::PathOfName(FromFileName(commandLine.file)), commandLine.year, commandLine.lastYear,
                                 commandLine.parish, reporting, out);
    case Action::Help:
      return RunShowTextCommand(UsageText(), reporting, out);
    case Action::Version:
      return RunShowTextCommand(VersionText(), reporting, out);
    case Action::Update:
      return RunUpdateYearsCommand(FromFileName(commandLine.file), commandLine.year, commandLine.lastYear, out,
                                   FromUtf8(commandLine.driver), commandLine.parish);
    case Action::Wizard:
    case Action::Publish:
    case Action::UsageError:
      break;  // not console commands (--publish runs in its module)
  }
  return kExitUsageError;
}

}  // namespace dadarivo::app
