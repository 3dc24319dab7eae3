#include "wizard/wizard_application.h"

#include <iostream>
#include <string_view>

#include <QApplication>

#include "calendar_db/calendar_database.h"
#include "errors/error_reporter.h"
#include "platform/clock.h"
#include "platform/program_identity.h"
#include "odbc_engine/odbc_engine.h"
#include "sqlite_engine/sqlite_engine.h"
#include "wizard/default_database_path.h"
#include "wizard/file_chooser.h"
#include "wizard/frm_main.h"
#include "wizard/qt_message_presenter.h"
#include "update/update_run.h"

namespace dadarivo::wizard {

namespace {

// The NAME of "--driver NAME", which the program has already checked;
// empty when there is none.
Text DriverNamedOnCommandLine(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--driver") return fromUtf8(argv[i + 1]);
  }
  return Text();
}

}  // namespace

int runWizardApplication(int& argc, char** argv, int year, const yeardata::ParishOptions& parish) {
  QApplication application(argc, argv);
  db::installSqliteEngine();
  db::installOdbcEngine();

  platform::RunningProgramIdentity identity;
  platform::SystemClock clock;
  QtMessagePresenter presenter;
  errors::ErrorReporter reporter(identity, clock, presenter, std::cerr);
  db::CalendarDatabase database(reporter);
  if (const Text driver = DriverNamedOnCommandLine(argc, argv); !driver.empty()) database.setDriver(driver);
  update::UpdateRun run(database, reporter, year, parish);
  QtFileChooser chooser;

  FrmMain window(DefaultDatabasePath(), FrmMainParts{reporter, database, run, chooser, identity});
  window.show();
  // Closing the window ("Finish", "Cancel" or the title bar) ends the program.
  return QApplication::exec();
}

}  // namespace dadarivo::wizard
