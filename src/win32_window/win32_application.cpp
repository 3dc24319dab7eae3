#include "win32_window/win32_application.h"

#include <iostream>

#include "calendar_db/calendar_database.h"
#include "errors/error_reporter.h"
#include "platform/clock.h"
#include "platform/message_presenter.h"
#include "platform/program_identity.h"
#include "win32_window/frm_main_win32.h"
#include "win32_window/win32_file_chooser.h"
#include "wizard_core/database_file.h"

namespace dadarivo::win32_window {

int RunWin32Application(int showCommand, const Text& driver, wizard_core::WizardYear year) {
  platform::RunningProgramIdentity identity;
  platform::SystemClock clock;
  platform::MessageBoxPresenter presenter;
  errors::ErrorReporter reporter(identity, clock, presenter, std::cerr);
  db::CalendarDatabase database(reporter);
  if (!driver.empty()) database.setDriver(driver);
  Win32FileChooser chooser;

  FrmMain window(wizard_core::DefaultDatabasePath(), wizard_core::WizardParts{reporter, database, chooser, identity},
                 presenter, year);
  return window.Run(showCommand);
}

}  // namespace dadarivo::win32_window
