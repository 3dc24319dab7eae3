#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/window_launcher.h"
#include "errors/error_reporter.h"
#include "platform/clock.h"
#include "platform/message_presenter.h"
#include "platform/program_identity.h"
#include "odbc_engine/odbc_engine.h"
#include "sqlite_engine/sqlite_engine.h"

namespace {

using dadarivo::app::Action;

std::vector<std::string> ArgumentsAfterProgramName(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

// Until the window is up, failures are logged as always and their report
// goes to standard error instead of a message box.
struct ConsoleReporting {
  dadarivo::platform::RunningProgramIdentity identity;
  dadarivo::platform::SystemClock clock;
  dadarivo::platform::StandardErrorPresenter presenter;
  dadarivo::errors::ErrorReporter reporter{identity, clock, presenter, std::cerr};
};

int OpenWindow(int argc, char** argv) {
  ConsoleReporting reporting;
  return dadarivo::app::RunWindow(argc, argv, reporting.identity, reporting.reporter);
}

int RunConsoleCommand(const dadarivo::app::CommandLine& commandLine) {
  dadarivo::db::installSqliteEngine();
  dadarivo::db::installOdbcEngine();
  ConsoleReporting reporting;
  if (commandLine.action == Action::CreateDatabase) {
    return dadarivo::app::RunCreateDatabaseCommand(std::filesystem::path(commandLine.file), reporting.reporter);
  }
  return dadarivo::app::RunUpdateCommand(dadarivo::fromFileName(commandLine.file), reporting.reporter, std::cout,
                                         dadarivo::fromUtf8(commandLine.driver));
}

}  // namespace

int main(int argc, char** argv) {
  const auto commandLine = dadarivo::app::ParseCommandLine(ArgumentsAfterProgramName(argc, argv));
  switch (commandLine.action) {
    case Action::Wizard:
      return OpenWindow(argc, argv);
    case Action::Help:
      std::cout << dadarivo::app::UsageText();
      return dadarivo::app::kExitSuccess;
    case Action::Version:
      std::cout << dadarivo::app::VersionText();
      return dadarivo::app::kExitSuccess;
    case Action::UsageError:
      std::cerr << dadarivo::app::UsageErrorLine(commandLine.problem) << '\n';
      return dadarivo::app::kExitUsageError;
    case Action::Update:
    case Action::CreateDatabase:
      return RunConsoleCommand(commandLine);
  }
  return dadarivo::app::kExitUsageError;
}
