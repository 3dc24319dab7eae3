// The window as a module of its own: the program loads it only when it opens
// the window, so its console commands need no Qt library at all.
#include "qt_window/window_module.h"

#include <iostream>
#include <string>

#include "app/command_line.h"
#include "platform/clock.h"
#include "qt_window/wizard_application.h"

extern "C" __attribute__((visibility("default"))) int dadarivo11_run_window(int argc, char** argv) {
  namespace app = dadarivo::app;
  const app::CommandLine commandLine =
      app::ReadCommandLine(app::ArgumentsAfterProgramName(argc, argv), dadarivo::platform::SystemClock());
  // The program read the same arguments and files a moment ago; only a
  // settings file changed since can make them a usage error now.
  if (commandLine.action != app::Action::Wizard) {
    std::cerr << app::UsageErrorLine(commandLine.action == app::Action::UsageError
                                         ? commandLine.problem
                                         : "the window module opens the window")
              << '\n';
    return app::kExitUsageError;
  }
  return dadarivo::qt_window::RunWizardApplication(argc, argv,
                                                   {commandLine.year, commandLine.yearChosen, commandLine.parish});
}
