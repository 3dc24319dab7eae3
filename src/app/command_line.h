#pragma once

#include <string>
#include <vector>

namespace dadarivo::app {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsageError = 2;

enum class Action { Wizard, Update, CreateDatabase, Help, Version, UsageError };

// What the command line asks for, parsed before anything runs.
struct CommandLine {
  Action action = Action::Wizard;
  std::string file;     // for Update and CreateDatabase, as given
  std::string problem;  // for UsageError: what was wrong with the arguments
  // For Update and Wizard: the ODBC driver named with --driver; empty for
  // the Access driver.
  std::string driver;
};

// The arguments without the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help and of --version, each line ended by "\n".
std::string UsageText();
std::string VersionText();

// The one line (without its end) that a usage error prints to standard error.
std::string UsageErrorLine(const std::string& problem);

}  // namespace dadarivo::app
