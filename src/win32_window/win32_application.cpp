#include "win32_window/win32_application.h"

#include <iostream>

#include "calendar_db/calendar_database.h"
#include "errors/error_reporter.h"
#include "platform/clock.h"
#include "platform/message_presenter.h"
#include "platform/program_identity.h"
#include "update/update_run.h"
#include "win32_window/frm_main_texts.h"
#include "win32_window/frm_main_win32.h"

namespace dadarivo::win32_window {

int runWin32Application(int showCommand, const Text& driver, int year, const yeardata::ParishOptions& parish) {
  platform::RunningProgramIdentity identity;
  platform::SystemClock clock;
  platform::MessageBoxPresenter presenter;
  errors::ErrorReporter reporter(identity, clock, presenter, std::cerr);
  db::CalendarDatabase database(reporter);
  if (!driver.empty()) database.setDriver(driver);
  update::UpdateRun run(database, reporter, year, parish);

  const std::wstring defaultPath = kDefaultDatabasePath;
  FrmMain window(Text(defaultPath.begin(), defaultPath.end()),
                 FrmMainParts{reporter, presenter, database, run, identity});
  return window.Run(showCommand);
}

}  // namespace dadarivo::win32_window
