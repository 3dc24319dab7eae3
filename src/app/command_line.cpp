#include "app/command_line.h"

#include <optional>

#include "common/text.h"
#include "platform/program_identity.h"
#include "platform/program_info.h"

namespace dadarivo::app {
namespace {

std::string ProgramName() { return toUtf8(program_info::kExecutableName); }

// The user's log as this system places it, for the help text.
std::string UserLogText() {
  const auto folder = platform::UserStateDirectory(program_info::kProductName);
  if (folder.empty()) return "(none here: the environment names no state folder)";
  return (folder / "error.log").string();
}

// An option that takes one FILE and nothing after it.
CommandLine ParseFileOption(Action action, const std::vector<std::string>& arguments) {
  const std::string& option = arguments.front();
  if (arguments.size() < 2 || arguments[1].empty()) {
    return {Action::UsageError, {}, "option '" + option + "' needs a FILE", {}};
  }
  if (arguments.size() > 2) return {Action::UsageError, {}, "unexpected argument '" + arguments[2] + "'", {}};
  return {action, arguments[1], {}, {}};
}

// An option that stands alone.
CommandLine ParseLoneOption(Action action, const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) return {Action::UsageError, {}, "unexpected argument '" + arguments[1] + "'", {}};
  return {action, {}, {}, {}};
}

// The arguments without "--driver NAME".
CommandLine ParseWithoutDriver(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {Action::Wizard, {}, {}, {}};
  const std::string& first = arguments.front();
  if (first == "--update") return ParseFileOption(Action::Update, arguments);
  if (first == "--create-database") return ParseFileOption(Action::CreateDatabase, arguments);
  if (first == "--help") return ParseLoneOption(Action::Help, arguments);
  if (first == "--version") return ParseLoneOption(Action::Version, arguments);
  if (first.starts_with("-")) return {Action::UsageError, {}, "unknown option '" + first + "'", {}};
  return {Action::UsageError, {}, "unexpected argument '" + first + "'", {}};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& allArguments) {
  // "--driver NAME" may stand anywhere; the rest is read without it.
  std::vector<std::string> arguments;
  std::optional<std::string> driver;
  for (std::size_t i = 0; i < allArguments.size(); ++i) {
    if (allArguments[i] != "--driver") {
      arguments.push_back(allArguments[i]);
      continue;
    }
    if (driver) return {Action::UsageError, {}, "option '--driver' is given twice", {}};
    if (i + 1 >= allArguments.size() || allArguments[i + 1].empty()) {
      return {Action::UsageError, {}, "option '--driver' needs a NAME", {}};
    }
    driver = allArguments[++i];
  }
  CommandLine result = ParseWithoutDriver(arguments);
  if (driver && result.action != Action::UsageError) {
    if (result.action != Action::Update && result.action != Action::Wizard) {
      return {Action::UsageError, {}, "option '--driver' goes with '--update' or the window", {}};
    }
    result.driver = *driver;
  }
  return result;
}

std::string UsageText() {
  std::string text =
      "Usage: " + ProgramName() + " [--driver NAME] [--update FILE] | --create-database FILE | --help | --version\n";
  text += toUtf8(program_info::kFileDescription) + ": writes the church year 2011 into a " +
          toUtf8(program_info::kProductName) + " database.\n";
  text +=
      "\n"
      "Without an option the update wizard opens.\n"
      "\n"
      "  --update FILE            update the calendar database FILE without a window\n"
      "  --driver NAME            reach the file through the ODBC driver NAME, with --update or in\n"
      "                           the window (default: Microsoft Access Driver (*.mdb); on Linux the\n"
      "                           Access driver's names select the built-in SQLite engine, any other\n"
      "                           name goes to unixODBC)\n"
      "  --create-database FILE   create an empty calendar database FILE (never overwrites)\n"
      "  --help                   show this help and exit\n"
      "  --version                show the version and exit\n"
      "\n"
      "Exit status: 0 when the work is done, 1 when it failed, 2 for a usage error.\n"
      "Failures are also appended to error.log in the program's folder or, when that\n"
      "folder cannot be written, to the user's log:\n";
  text += "  " + UserLogText() + "\n";
  text += "Only when neither can be written does the record go to standard error.\n";
  return text;
}

std::string VersionText() {
  return ProgramName() + " " + toUtf8(program_info::kVersion) + "\n" + toUtf8(program_info::kProductName) + ": " +
         toUtf8(program_info::kFileDescription) + "\n";
}

std::string UsageErrorLine(const std::string& problem) {
  return ProgramName() + ": " + problem + ". Try '" + ProgramName() + " --help'.";
}

}  // namespace dadarivo::app
