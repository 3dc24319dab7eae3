#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "common/text.h"
#include "platform/program_identity.h"
#include "platform/program_info.h"
#include "settings/parish_settings.h"
#include "yeardata/church_year_under_way.h"

namespace dadarivo::app {
namespace {

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kYearOption = "--year";

// The options that name what a command works on: a FILE, or the URL of
// --publish.
struct FileOption {
  std::string_view name;
  Action action;
  std::string_view value = "FILE";
};
constexpr FileOption kFileOptions[] = {{"--update", Action::Update},
                                       {"--create-database", Action::CreateDatabase},
                                       {"--export-ics", Action::ExportICalendar},
                                       {"--export-csv", Action::ExportCsv},
                                       {"--publish", Action::Publish, "URL"}};

constexpr std::string_view kUserOption = "--user";
constexpr std::string_view kCaFileOption = "--ca-file";

std::string ProgramName() { return ToUtf8(program_info::kExecutableName); }

// The user's log as this system places it, for the help text.
std::string UserLogText() {
  const auto folder = platform::UserStateDirectory(program_info::kProductName);
  if (folder.empty()) return "(none here: the environment names no state folder)";
  return (folder / "error.log").string();
}

// The settings file as the help text names it.
std::string SettingsFileText() {
  const auto file = settings::SettingsFilePath();
  if (file.empty()) return "(none here: the environment names no configuration folder)";
  std::error_code error;
  const std::string state = std::filesystem::exists(file, error) ? "" : " (not there now: the defaults hold)";
  const auto utf8 = file.u8string();
  return std::string(utf8.begin(), utf8.end()) + state;
}

// The parish options that switch: "--observed" sets "observed = true",
// "--no-observed" "observed = false".
constexpr std::string_view kSwitchKeys[] = {settings::kObservedKey, settings::kLectionaryKey};

// The settings key a parish option of the command line sets, and for a
// switch the value it gives.
struct ParishOptionWord {
  std::string key;
  std::optional<std::string> switchValue;  // none: the option takes the next word
};

std::optional<ParishOptionWord> ParishOptionKey(std::string_view argument) {
  if (!argument.starts_with("--")) return std::nullopt;
  const std::string_view name = argument.substr(2);
  for (const std::string_view key : kSwitchKeys) {
    if (name == key) return ParishOptionWord{std::string(key), "true"};
    if (name.starts_with("no-") && name.substr(3) == key) return ParishOptionWord{std::string(key), "false"};
  }
  for (const std::string_view key : {settings::kTimeZoneKey, settings::kColoursKey, settings::kReadingsKey}) {
    if (name == key) return ParishOptionWord{std::string(key), std::nullopt};
  }
  return std::nullopt;
}

std::string ValueNamed(std::string_view key) {
  if (key == settings::kTimeZoneKey) return "a ZONE";
  if (key == settings::kReadingsKey) return "a FILE";
  return "SCHEME[,SCHEME]";
}

bool WritesAYear(Action action) {
  return action == Action::Update || action == Action::ExportICalendar || action == Action::ExportCsv ||
         action == Action::Publish || action == Action::Wizard;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// An argument as a usage error shows it: a password in a URL ("//user:pw@")
// is shown as "***", so a mistyped command never echoes one.
std::string Shown(std::string_view argument) {
  const std::size_t authority = argument.find("://");
  if (authority == std::string_view::npos) return Quoted(argument);
  const std::size_t start = authority + 3;
  const std::size_t end = std::min(argument.find_first_of("/?#", start), argument.size());
  const std::size_t at = argument.substr(0, end).rfind('@');
  const std::size_t colon = argument.substr(0, end).find(':', start);
  if (at == std::string_view::npos || at < start || colon == std::string_view::npos || colon > at) {
    return Quoted(argument);
  }
  return Quoted(std::string(argument.substr(0, colon + 1)) + "***" + std::string(argument.substr(at)));
}

CommandLine UsageError(std::string problem) {
  CommandLine commandLine;
  commandLine.action = Action::UsageError;
  commandLine.problem = std::move(problem);
  return commandLine;
}

std::string SupportedYears() {
  return "a year from " + std::to_string(yeardata::kFirstSupportedYear) + " to " +
         std::to_string(yeardata::kLastSupportedYear);
}

// Digits only: no sign, blank or trailing text.
std::optional<int> SupportedYear(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int year = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (error != std::errc() || end != text.data() + text.size() || !yeardata::IsSupportedYear(year)) {
    return std::nullopt;
  }
  return year;
}

// "--name" or "-x"; a lone "-" (standard output) is no option.
bool IsOptionWord(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

// "2027-2029": both supported, the first not after the last.
std::optional<std::pair<int, int>> SupportedYearRange(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto first = SupportedYear(text.substr(0, dash));
  const auto last = SupportedYear(text.substr(dash + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return std::pair{*first, *last};
}

const FileOption* FindFileOption(std::string_view argument) {
  for (const FileOption& option : kFileOptions) {
    if (option.name == argument) return &option;
  }
  return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const platform::Clock& clock) {
  CommandLine commandLine;
  const FileOption* fileOption = nullptr;
  bool fileGiven = false;
  bool yearGiven = false;
  bool driverGiven = false;
  bool userGiven = false;
  bool caFileGiven = false;

  std::size_t at = 0;
  for (; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    if (argument == kEndOfOptions) {
      ++at;
      break;
    }
    if (argument == "--help" || argument == "--version") {
      if (arguments.size() > 1) return UsageError("option " + Quoted(argument) + " stands alone");
      commandLine.action = argument == "--help" ? Action::Help : Action::Version;
      return commandLine;
    }
    if (argument == kYearOption) {
      if (yearGiven) return UsageError("option '--year' is given twice");
      if (at + 1 == arguments.size()) return UsageError("option '--year' needs " + SupportedYears());
      const std::string& value = arguments[++at];
      if (value == kYearUnderWay) {
        const int underWay = yeardata::ChurchYearUnderWay(platform::Today(clock));
        if (!yeardata::IsSupportedYear(underWay)) {
          return UsageError("the church year under way, " + std::to_string(underWay) + ", is not " + SupportedYears());
        }
        commandLine.year = underWay;
        commandLine.lastYear = underWay;
      } else if (const auto range = SupportedYearRange(value)) {
        commandLine.year = range->first;
        commandLine.lastYear = range->second;
      } else {
        const auto year = SupportedYear(value);
        if (!year && value.find('-') != std::string::npos) {
          return UsageError(
              "option '--year' needs FIRST-LAST: two years from " + std::to_string(yeardata::kFirstSupportedYear) +
              " to " + std::to_string(yeardata::kLastSupportedYear) + ", FIRST not after LAST, not " + Quoted(value));
        }
        if (!year) {
          return UsageError("option '--year' needs '" + std::string(kYearUnderWay) + "' or " + SupportedYears() +
                            ", not " + Quoted(value));
        }
        commandLine.year = *year;
        commandLine.lastYear = *year;
      }
      commandLine.yearChosen = true;
      yearGiven = true;
      continue;
    }
    if (argument == "--driver") {
      if (driverGiven) return UsageError("option '--driver' is given twice");
      if (at + 1 == arguments.size() || arguments[at + 1].empty()) {
        return UsageError("option '--driver' needs a NAME");
      }
      commandLine.driver = arguments[++at];
      driverGiven = true;
      continue;
    }
    if (argument == kUserOption || argument == kCaFileOption) {
      bool& given = argument == kUserOption ? userGiven : caFileGiven;
      if (given) return UsageError("option " + Quoted(argument) + " is given twice");
      if (at + 1 == arguments.size() || arguments[at + 1].empty() || IsOptionWord(arguments[at + 1])) {
        return UsageError("option " + Quoted(argument) + " needs " + (argument == kUserOption ? "a NAME" : "a FILE"));
      }
      (argument == kUserOption ? commandLine.user : commandLine.caFile) = arguments[++at];
      given = true;
      continue;
    }
    if (const auto option = ParishOptionKey(argument)) {
      const std::string& key = option->key;
      for (const auto& given : commandLine.parishOptionsGiven) {
        if (given.first == key) return UsageError("option " + Quoted(argument) + " or its opposite is given twice");
      }
      std::string value = option->switchValue.value_or("");
      if (!option->switchValue) {
        if (at + 1 == arguments.size() || arguments[at + 1].empty() || IsOptionWord(arguments[at + 1])) {
          return UsageError("option " + Quoted(argument) + " needs " + ValueNamed(key));
        }
        value = arguments[++at];
      }
      if (std::string problem = settings::SetParishOption(commandLine.parish, key, value); !problem.empty()) {
        return UsageError("option " + Quoted(argument) + ": " + problem);
      }
      commandLine.parishOptionsGiven.emplace_back(key, value);
      continue;
    }
    if (const FileOption* option = FindFileOption(argument)) {
      if (fileOption != nullptr) {
        return UsageError(fileOption == option ? "option " + Quoted(argument) + " is given twice"
                                               : "options " + Quoted(fileOption->name) + " and " + Quoted(argument) +
                                                     " cannot be combined");
      }
      fileOption = option;
      commandLine.action = option->action;
      // An option word where the FILE belongs is a forgotten FILE, not a
      // file's name; "--" says that the FILE follows, whatever it begins with.
      if (at + 1 < arguments.size() && arguments[at + 1] != kEndOfOptions) {
        const std::string& next = arguments[at + 1];
        if (IsOptionWord(next)) {
          return UsageError("option " + Quoted(argument) + " needs a " + std::string(option->value) +
                            ", not the option " + Quoted(next) + " (a " + std::string(option->value) +
                            " that begins with '-' goes after '--')");
        }
        commandLine.file = next;
        ++at;
        fileGiven = true;
      }
      continue;
    }
    if (IsOptionWord(argument)) return UsageError("unknown option " + Quoted(argument));
    return UsageError("unexpected argument " + Shown(argument));
  }
  for (; at < arguments.size(); ++at) {
    if (fileOption == nullptr || fileGiven) return UsageError("unexpected argument " + Shown(arguments[at]));
    commandLine.file = arguments[at];
    fileGiven = true;
  }

  if (fileOption != nullptr && commandLine.file.empty()) {
    return UsageError("option " + Quoted(fileOption->name) + " needs a " + std::string(fileOption->value));
  }
  if (commandLine.action == Action::Publish) {
    std::string problem;
    const auto server = ParseServerUrl(commandLine.file, problem);
    if (!server) return UsageError(problem);
    commandLine.server = *server;
    if (!userGiven) commandLine.user = server->user;
  } else if (userGiven || caFileGiven) {
    return UsageError("options '--user' and '--ca-file' go with '--publish'");
  }
  if (yearGiven && commandLine.action == Action::CreateDatabase) {
    return UsageError("option '--year' does not go with '--create-database'");
  }
  if (commandLine.lastYear != commandLine.year && commandLine.action == Action::Wizard) {
    return UsageError("a range of years goes with '--update', '--export-ics', '--export-csv' or '--publish'");
  }
  if (driverGiven && commandLine.action != Action::Update && commandLine.action != Action::Wizard) {
    return UsageError("option '--driver' goes with '--update' or the window");
  }
  if (!commandLine.parishOptionsGiven.empty() && !WritesAYear(commandLine.action)) {
    return UsageError(
        "options '--time-zone', '--observed', '--no-observed', '--colours', '--lectionary', '--no-lectionary' and "
        "'--readings' go with '--update', '--export-ics', '--export-csv', '--publish' or the window");
  }
  // Readings named on the command line are for lectionary mode: they turn
  // it on, and cannot go with turning it off.
  const auto given = [&](std::string_view key) {
    return std::find_if(commandLine.parishOptionsGiven.begin(), commandLine.parishOptionsGiven.end(),
                        [&](const auto& option) { return option.first == key; });
  };
  if (given(settings::kReadingsKey) != commandLine.parishOptionsGiven.end()) {
    const auto lectionary = given(settings::kLectionaryKey);
    if (lectionary == commandLine.parishOptionsGiven.end()) {
      commandLine.parishOptionsGiven.emplace_back(settings::kLectionaryKey, "true");
      commandLine.parish.lectionary = true;
    } else if (lectionary->second == "false") {
      return UsageError("options '--readings' and '--no-lectionary' cannot be combined");
    }
  }
  return commandLine;
}

std::vector<std::string> ArgumentsAfterProgramName(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

CommandLine ReadCommandLine(const std::vector<std::string>& arguments, const platform::Clock& clock) {
  CommandLine commandLine = ParseCommandLine(arguments, clock);
  ApplySettingsFile(commandLine, settings::SettingsFilePath());
  return commandLine;
}

void ApplySettingsFile(CommandLine& commandLine, const std::filesystem::path& file) {
  if (!WritesAYear(commandLine.action)) return;
  yeardata::ParishOptions parish;
  std::string problem = settings::ReadParishSettings(file, parish);
  for (const auto& [key, value] : commandLine.parishOptionsGiven) {
    if (!problem.empty()) break;
    problem = settings::SetParishOption(parish, key, value);
  }
  if (!problem.empty()) {
    commandLine = UsageError("the settings file " + problem);
    return;
  }
  commandLine.parish = parish;
}

std::string UsageText() {
  const std::string name = ProgramName();
  const std::string years =
      std::to_string(yeardata::kFirstSupportedYear) + " to " + std::to_string(yeardata::kLastSupportedYear);
  const std::string builtIn = std::to_string(yeardata::kBuiltInYear);
  std::string text;
  text += "Usage: " + name + " [--year YYYY|current] [--driver NAME] [PARISH OPTIONS]\n";
  text += "   or: " + name + " --update FILE [--year YYYY|FIRST-LAST|current] [--driver NAME] [PARISH OPTIONS]\n";
  text += "   or: " + name + " --export-ics FILE [--year YYYY|FIRST-LAST|current] [PARISH OPTIONS]\n";
  text += "   or: " + name + " --export-csv FILE [--year YYYY|FIRST-LAST|current] [PARISH OPTIONS]\n";
  text += "   or: " + name +
          " --publish URL [--year YYYY|FIRST-LAST|current] [--user NAME] [--ca-file FILE] [PARISH OPTIONS]\n";
  text += "   or: " + name + " --create-database FILE\n";
  text += "   or: " + name + " --help | --version\n";
  text += ToUtf8(program_info::kFileDescription) + ": writes the church year " + builtIn + " (or another from " +
          years + ") into a " + ToUtf8(program_info::kProductName) + " database.\n";
  text += "Election Day " + builtIn + " is on November 8; Juneteenth (June 19) is written from 2021 on.\n";
  text += "\nWithout an option the update wizard opens.\n\n";
  text += "  --year YYYY              the church year to write, from " + years + " (default " + builtIn + ");\n";
  text += "                           alone, it opens the wizard for that year, in a field\n";
  text += "                           where another can be chosen\n";
  text +=
      "  --year current           the church year under way today: this year until the 1st\n"
      "                           Sunday of Advent, from that Sunday on the next year\n"
      "  --year FIRST-LAST        the church years FIRST to LAST, with --update (each year\n"
      "                           as its own run, each with its summary line), --export-ics\n"
      "                           or --export-csv (all in one file)\n";
  text +=
      "  --update FILE            update the calendar database FILE without a window\n"
      "  --driver NAME            reach the file through the ODBC driver NAME, with --update or in\n"
      "                           the window (default: Microsoft Access Driver (*.mdb); on Linux the\n"
      "                           Access driver's names select the built-in SQLite engine, any other\n"
      "                           name goes to unixODBC)\n"
      "  --export-ics FILE        write the church year as an iCalendar file; '-' is\n"
      "                           standard output; no database is needed. Subscribe to it\n"
      "                           on a web server rather than importing it: most clients\n"
      "                           double the events when a file is imported again\n"
      "  --export-csv FILE        write the same events as a CSV file for Outlook's import\n"
      "                           (UTF-8 with a byte order mark); '-' is standard output\n"
      "  --create-database FILE   create an empty calendar database FILE (never overwrites)\n"
      "  --publish URL            write the church year into the CalDAV calendar at URL\n"
      "                           (http:// or https://; made when it is missing), one\n"
      "                           resource an event: a second run writes nothing, an event\n"
      "                           someone edited on the server is reported and kept, events\n"
      "                           of the years the rules no longer give are removed; nothing\n"
      "                           else in the calendar is touched. The password comes from\n"
      "                           DADARIVO11_PASSWORD, ~/.netrc or a prompt, never from the\n"
      "                           command line\n"
      "  --user NAME              the user name for --publish (else the URL's, as in\n"
      "                           https://NAME@host/path/, or the login of ~/.netrc)\n"
      "  --ca-file FILE           with --publish: trust the certificate authorities in FILE\n"
      "                           instead of the system's\n"
      "\n"
      "Parish options, with --update, --export-ics, --export-csv, --publish or the window:\n"
      "  --time-zone ZONE         the days of the equinoxes and solstices in the IANA time\n"
      "                           zone ZONE (default America/New_York)\n"
      "  --observed               add \"NAME (observed)\" on the Friday or Monday a federal\n"
      "                           holiday on a weekend is kept, and on the Thursday or Monday\n"
      "                           Holocaust Remembrance Day is kept; --no-observed: do not\n"
      "  --colours SCHEME[,SCHEME]  colour customs: 'default', 'blue-advent' (Blue from the\n"
      "                           1st Sunday of Advent to December 24), 'rose' (Rose on the\n"
      "                           3rd Sunday of Advent and the 4th Sunday in Lent)\n"
      "  --lectionary             lectionary mode: every Sunday named (\"3rd Sunday after the\n"
      "                           Epiphany\", \"17th Sunday after Pentecost (Proper 19)\",\n"
      "                           \"1st Sunday after Christmas Day\"), its note beginning with\n"
      "                           its year of the Revised Common Lectionary (\"Year A.\");\n"
      "                           --no-lectionary: do not\n"
      "  --readings FILE          add each Sunday's readings from the parish's CSV FILE\n"
      "                           (lines 'year,sunday,readings': A, B or C, the Sunday's key\n"
      "                           such as advent-1, epiphany-3, proper-19, easter-2, and its\n"
      "                           readings) to its note; turns lectionary mode on\n"
      "\n"
      "  --help                   show this help and exit\n"
      "  --version                show the version and exit\n"
      "  --                       end of options: a FILE after it may begin with '-';\n"
      "                           without it, an option word (--x, -x) is no FILE\n"
      "\n"
      "Exit status (for the wizard: of its last run; 0 when it is closed before one):\n"
      "  0  the work is done and no error was reported\n"
      "  1  it failed (also when its output could not be written, or when the\n"
      "     wizard's window could not be opened)\n"
      "  2  usage error\n"
      "  3  the run completed, but errors were reported on the way (the update's\n"
      "     and --publish's summary lines count them; for --publish, also events\n"
      "     in conflict)\n"
      "Failures are also appended to error.log in the program's folder or, when that\n"
      "folder cannot be written, to the user's log:\n";
  text += "  " + UserLogText() + "\n";
  text += "Only when neither can be written does the record go to standard error.\n";
  text +=
      "\nThe parish options are also read from the settings file, as 'key = value' lines\n"
      "(time-zone = ZONE, observed = true|false, colours = SCHEME[,SCHEME],\n"
      "lectionary = true|false, readings = FILE, a FILE relative to the settings file's\n"
      "folder) under an optional [calendar] line; the command line's options win. The\n"
      "settings file:\n";
  text += "  " + SettingsFileText() + "\n";
  text +=
      "A settings file or readings file that is malformed is refused (exit status 2) before\n"
      "anything is written.\n";
  return text;
}

std::string VersionText() {
  return ProgramName() + " " + ToUtf8(program_info::kVersion) + "\n" + ToUtf8(program_info::kProductName) + ": " +
         ToUtf8(program_info::kFileDescription) + "\n";
}

std::string UsageErrorLine(const std::string& problem) {
  return ProgramName() + ": " + problem + ". Try '" + ProgramName() + " --help'.";
}

}  // namespace dadarivo::app
