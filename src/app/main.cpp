#include <filesystem>
#include <iostream>
#include <string>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/console_reporting.h"
#include "app/standard_output.h"
#include "app/window_launcher.h"
#include "engines/installed_engines.h"

namespace {

using dadarivo::app::Action;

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
  const auto commandLine = dadarivo::app::ReadCommandLine(dadarivo::app::ArgumentsAfterProgramName(argc, argv),
                                                          dadarivo::platform::SystemClock());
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
