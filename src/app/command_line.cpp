#include "app/command_line.h"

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
    return {Action::UsageError, {}, "option '" + option + "' needs a FILE"};
  }
  if (arguments.size() > 2) return {Action::UsageError, {}, "unexpected argument '" + arguments[2] + "'"};
  return {action, arguments[1], {}};
}

// An option that stands alone.
CommandLine ParseLoneOption(Action action, const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) return {Action::UsageError, {}, "unexpected argument '" + arguments[1] + "'"};
  return {action, {}, {}};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {Action::Wizard, {}, {}};
  const std::string& first = arguments.front();
  if (first == "--update") return ParseFileOption(Action::Update, arguments);
  if (first == "--create-database") return ParseFileOption(Action::CreateDatabase, arguments);
  if (first == "--help") return ParseLoneOption(Action::Help, arguments);
  if (first == "--version") return ParseLoneOption(Action::Version, arguments);
  if (first.starts_with("-")) return {Action::UsageError, {}, "unknown option '" + first + "'"};
  return {Action::UsageError, {}, "unexpected argument '" + first + "'"};
}

std::string UsageText() {
  std::string text = "Usage: " + ProgramName() + " [--update FILE | --create-database FILE | --help | --version]\n";
  text += toUtf8(program_info::kFileDescription) + ": writes the church year 2011 into a " +
          toUtf8(program_info::kProductName) + " database.\n";
  text +=
      "\n"
      "Without an option the update wizard opens.\n"
      "\n"
      "  --update FILE            update the calendar database FILE without a window\n"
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
