#include "qt_window/wizard_application.h"

#include <iostream>
#include <string_view>

#include <QApplication>

#include "calendar_db/calendar_database.h"
#include "engines/installed_engines.h"
#include "errors/error_reporter.h"
#include "errors/error_state.h"
#include "errors/exit_status.h"
#include "platform/clock.h"
#include "platform/message_presenter.h"
#include "platform/program_identity.h"
#include "wizard_core/database_file.h"
#include "qt_window/frm_main.h"
#include "qt_window/qt_file_chooser.h"
#include "qt_window/qt_fatal_messages.h"
#include "qt_window/qt_message_presenter.h"
#include "qt_window/window_system_check.h"

namespace dadarivo::qt_window {

namespace {

// The NAME of "--driver NAME", which the program has already checked;
// empty when there is none.
Text DriverNamedOnCommandLine(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--driver") return FromUtf8(argv[i + 1]);
  }
  return Text();
}

}  // namespace

int RunWizardApplication(int& argc, char** argv, wizard_core::WizardYear year) {
  platform::RunningProgramIdentity identity;
  platform::SystemClock clock;
  // Until the window is up, a report cannot be shown in a box: it goes to
  // standard error (and the log) instead.
  platform::StandardErrorPresenter standardError;
  errors::ErrorReporter startReporter(identity, clock, standardError, std::cerr);
  if (const auto problem = WhyNoWindowCanOpen()) {
    errors::ErrorState error{problem->number, problem->description, 0};
    startReporter.ReportError(error, u"main.OpenWindow", true, Text(), false);
    return errors::kExitFailure;
  }
  const QtFatalMessagesReported fatalMessagesReported(startReporter);

  QApplication application(argc, argv);
  engines::InstallEngines();

  QtMessagePresenter presenter;
  errors::ErrorReporter reporter(identity, clock, presenter, std::cerr);
  db::CalendarDatabase database(reporter);
  if (const Text driver = DriverNamedOnCommandLine(argc, argv); !driver.empty()) database.setDriver(driver);
  QtFileChooser chooser;

  FrmMain window(wizard_core::DefaultDatabasePath(), wizard_core::WizardParts{reporter, database, chooser, identity},
                 year);
  window.show();
  // Closing the window ("Finish", "Cancel" or the title bar) ends the
  // program, with the status of the last run.
  QApplication::exec();
  return window.exitStatus();
}

}  // namespace dadarivo::qt_window
