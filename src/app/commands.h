#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/command_line.h"
#include "app/console_reporting.h"
#include "common/text.h"
#include "update/calendar_update.h"

namespace dadarivo::app {

// "365 days inserted, 0 days updated, 0 days already right, 72 events added,
// 0 events already present." and, when errors were reported on the way,
// "; 1 error reported." in place of the closing point.
std::string SummaryLine(const update::UpdateSummary& summary, int reportedErrors = 0);

// kExitFailure when the work did not complete, otherwise CompletedExitStatus.
int ExitStatus(bool completed, const ConsoleReporting& reporting);

// The update run of `year` on `databaseFile`, reached through `driver` (the
// Access driver when empty), its texts and then the summary on `out`.
// Returns the exit status.
int RunUpdateCommand(const Text& databaseFile, int year, ConsoleReporting& reporting, std::ostream& out,
                     const Text& driver = Text(), const yeardata::ParishOptions& parish = {});

// The update runs of the church years `first` to `last` on `databaseFile`,
// one after the other, each exactly the run of its year alone; when there are
// several, each year's texts and summary line follow a "Church year YYYY" line.
// A failed year ends the runs. Returns the exit status: kExitFailure when a
// year failed, kExitCompletedWithErrors when a year reported errors on the way.
int RunUpdateYearsCommand(const Text& databaseFile, int first, int last, std::ostream& out, const Text& driver = Text(),
                          const yeardata::ParishOptions& parish = {});

// Writes the church years `first` to `last`, as the parish keeps them, as one iCalendar file ("-": to
// `out`). Returns the exit status.
int RunExportCommand(const std::filesystem::path& file, int first, int last, const yeardata::ParishOptions& parish,
                     ConsoleReporting& reporting, std::ostream& out);

// Writes the same events as one CSV file for Outlook's import ("-": to
// `out`). Returns the exit status.
int RunCsvExportCommand(const std::filesystem::path& file, int first, int last, const yeardata::ParishOptions& parish,
                        ConsoleReporting& reporting, std::ostream& out);

// Creates an empty calendar database, all or nothing; an existing file is
// refused and reported. Returns the exit status.
int RunCreateDatabaseCommand(const std::filesystem::path& file, ConsoleReporting& reporting);

// --help and --version: `text` on `out`; a failure to write it is reported.
// Returns the exit status.
int RunShowTextCommand(const std::string& text, ConsoleReporting& reporting, std::ostream& out);

// Runs the command line's console command (--update, --export-ics,
// --create-database, --help, --version) with the console's reporting, its
// output on `out`. Returns the exit status; kExitUsageError for anything that
// is not a console command.
int RunConsoleCommand(const CommandLine& commandLine, std::ostream& out);

}  // namespace dadarivo::app
