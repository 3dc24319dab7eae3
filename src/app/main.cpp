#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/console_reporting.h"
#include "app/standard_output.h"
#include "app/window_launcher.h"
#include "engines/installed_engines.h"
#include "settings/parish_settings.h"

namespace {

using dadarivo::app::Action;

std::vector<std::string> ArgumentsAfterProgramName(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

// The module reads the arguments and the settings file again itself:
// nothing but the arguments crosses.
int OpenWindow(int argc, char** argv) {
  dadarivo::app::ConsoleReporting reporting;
  return dadarivo::app::RunWindow(argc, argv, reporting.identity, reporting.reporter);
}

// The module parses the arguments again itself: nothing but them crosses.
// It has a standard output of its own that cannot know the program was
// started without one, so that is found here, before anything is sent.
int Publish(int argc, char** argv) {
  dadarivo::app::ConsoleReporting reporting;
  if (!dadarivo::app::OutputWritten(std::cout, reporting.reporter, u"main.Publish")) {
    return dadarivo::app::kExitFailure;
  }
  return dadarivo::app::RunPublish(argc, argv, reporting.identity, reporting.reporter);
}

int RunConsoleCommand(const dadarivo::app::CommandLine& commandLine) {
  dadarivo::engines::InstallEngines();
  return dadarivo::app::RunConsoleCommand(commandLine, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  dadarivo::app::GuardStandardStreams();
  auto commandLine =
      dadarivo::app::ParseCommandLine(ArgumentsAfterProgramName(argc, argv), dadarivo::platform::SystemClock());
  dadarivo::app::ApplySettingsFile(commandLine, dadarivo::settings::SettingsFilePath());
  switch (commandLine.action) {
    case Action::Wizard:
      return OpenWindow(argc, argv);
    case Action::UsageError:
      std::cerr << dadarivo::app::UsageErrorLine(commandLine.problem) << '\n';
      return dadarivo::app::kExitUsageError;
    case Action::Publish:
      return Publish(argc, argv);
    case Action::Help:
    case Action::Version:
    case Action::Update:
    case Action::CreateDatabase:
    case Action::ExportICalendar:
    case Action::ExportCsv:
      return RunConsoleCommand(commandLine);
  }
  return dadarivo::app::kExitUsageError;
}
