#include "wizard/wizard_application.h"

#include <iostream>

#include <QApplication>

#include "calendar_db/calendar_database.h"
#include "errors/error_reporter.h"
#include "platform/clock.h"
#include "platform/program_identity.h"
#include "sqlite_engine/sqlite_engine.h"
#include "wizard/default_database_path.h"
#include "wizard/file_chooser.h"
#include "wizard/frm_main.h"
#include "wizard/qt_message_presenter.h"
#include "update/update_run.h"

namespace dadarivo::wizard {

int runWizardApplication(int& argc, char** argv, int year) {
  QApplication application(argc, argv);
  db::installSqliteEngine();

  platform::RunningProgramIdentity identity;
  platform::SystemClock clock;
  QtMessagePresenter presenter;
  errors::ErrorReporter reporter(identity, clock, presenter, std::cerr);
  db::CalendarDatabase database(reporter);
  update::UpdateRun run(database, reporter, year);
  QtFileChooser chooser;

  FrmMain window(DefaultDatabasePath(), FrmMainParts{reporter, database, run, chooser, identity});
  window.show();
  // Closing the window ("Finish", "Cancel" or the title bar) ends the program.
  return QApplication::exec();
}

}  // namespace dadarivo::wizard
