#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/server_url.h"
#include "errors/exit_status.h"
#include "platform/clock.h"
#include "yeardata/parish_options.h"
#include "yeardata/supported_years.h"

namespace dadarivo::app {

using errors::kExitCompletedWithErrors;
using errors::kExitFailure;
using errors::kExitSuccess;
using errors::kExitUsageError;

enum class Action { Wizard, Update, CreateDatabase, ExportICalendar, ExportCsv, Publish, Help, Version, UsageError };

// What the command line asks for, parsed before anything runs.
struct CommandLine {
  Action action = Action::Wizard;
  std::string file;                   // for Update, CreateDatabase, ExportICalendar and ExportCsv, as given;
                                      // for Publish, the URL as given
  int year = yeardata::kBuiltInYear;  // for Wizard, Update, ExportICalendar, ExportCsv and Publish
  int lastYear = year;                // --year FIRST-LAST: the last; otherwise `year`
  bool yearChosen = false;            // --year was given: the wizard shows the year in a field
  std::string problem;                // for UsageError: what was wrong with the arguments
  // For Update and Wizard: the ODBC driver named with --driver; empty for
  // the Access driver.
  std::string driver;
  // For Update, ExportICalendar, Publish and Wizard: how the parish keeps its year,
  // from the settings file (ApplySettingsFile) and the command line.
  yeardata::ParishOptions parish;
  // The parish options the command line gave, as settings keys and values in
  // its order: they win over the settings file's.
  std::vector<std::pair<std::string, std::string>> parishOptionsGiven;
  // For Publish: the calendar collection (--publish URL), the user name
  // (--user NAME, which wins over the URL's; empty when neither names one)
  // and the file of the certificate authorities to trust (--ca-file; empty
  // for the system's).
  ServerUrl server;
  std::string user;
  std::string caFile;
};

// The word --year takes for the church year under way on the clock's day.
inline constexpr char kYearUnderWay[] = "current";

// The arguments without the program's own name. "--" ends the options: what
// follows it is the FILE of the option that still waits for one. `clock`
// gives the day for "--year current".
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const platform::Clock& clock);

// Reads the settings `file` for a command that writes a year (Update,
// ExportICalendar, Publish, Wizard) and sets `commandLine.parish` from it and then from
// the command line's own options. A settings file that cannot be read or is
// malformed turns the command line into a UsageError naming the file, the
// line and what is wrong; a missing file leaves the defaults.
void ApplySettingsFile(CommandLine& commandLine, const std::filesystem::path& file);

// What the program was started with: its arguments after its own name (as
// ParseCommandLine takes them), parsed, and the user's settings file applied
// (ApplySettingsFile). The program and each of its modules read it so.
std::vector<std::string> ArgumentsAfterProgramName(int argc, char** argv);
CommandLine ReadCommandLine(const std::vector<std::string>& arguments, const platform::Clock& clock);

// The text of --help and of --version, each line ended by "\n".
std::string UsageText();
std::string VersionText();

// The one line (without its end) that a usage error prints to standard error.
std::string UsageErrorLine(const std::string& problem);

}  // namespace dadarivo::app
