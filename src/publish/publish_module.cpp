// --publish as a module of its own: the program loads it only for that
// command, so no other command loads libcurl, libxml2 or libical.
#include <iostream>
#include <string>

#include "app/command_line.h"
#include "app/console_reporting.h"
#include "platform/clock.h"
#include "publish/credentials.h"
#include "publish/publish_command.h"
#include "publish/publish_module.h"

extern "C" __attribute__((visibility("default"))) int dadarivo11_publish(int argc, char** argv) {
  namespace app = dadarivo::app;
  const app::CommandLine commandLine =
      app::ReadCommandLine(app::ArgumentsAfterProgramName(argc, argv), dadarivo::platform::SystemClock());
  if (commandLine.action != app::Action::Publish) {
    std::cerr << app::UsageErrorLine(commandLine.action == app::Action::UsageError
                                         ? commandLine.problem
                                         : "the publishing module only publishes")
              << '\n';
    return app::kExitUsageError;
  }
  app::ConsoleReporting reporting;
  dadarivo::publish::TerminalPasswordPrompt prompt;
  return dadarivo::publish::RunPublishCommand(commandLine, prompt, reporting.reporter, std::cout);
}
