#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calendar_db/calendar_database.h"
#include "support/reporting_harness.h"
#include "support/sqlite_file.h"
#include "support/scripted_chooser.h"
#include "qt_window/frm_main.h"
#include "yeardata/parish_options.h"
#include "yeardata/supported_years.h"

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace dadarivo::testing {

// Runs `act` on the next modal dialog once its event loop is running, so a
// test can answer a dialog that the code under test shows and waits for.
void whenModalDialogShows(std::function<void(QWidget& dialog)> act);

// What lies at the window's default database path when it starts.
enum class AtDefaultPath { Nothing, Database, Folder };

// Everything the window needs, real except the chooser and the message box,
// with the window's default database path inside a fresh temporary folder.
// Its run writes the church year `year`.
struct WindowRig {
  // With `yearChangeable` the window shows the year in a field, as when it
  // is opened for a chosen year; `parish` is how the settings file and the
  // command line have the parish keep its years.
  explicit WindowRig(AtDefaultPath atDefaultPath, int year = yeardata::kBuiltInYear, bool yearChangeable = false,
                     yeardata::ParishOptions parish = {});

  std::filesystem::path defaultPath() const { return harness.dir / "default" / "dbcalndr.mdb"; }
  // A new, empty calendar database in the temporary folder.
  std::filesystem::path createDatabase(const std::string& name);

  QLabel& label(const char* name) const;
  QLineEdit& pathBox() const;
  QPushButton& button(const char* name) const;
  void click(const char* buttonName) const;
  // Presses Browse with this answer scripted.
  void browseTo(const std::optional<std::filesystem::path>& answer);

  std::vector<std::string> reportedProcedures() const { return harness.loggedProcedures(); }

  ReportingHarness harness;
  db::CalendarDatabase database{harness.reporter};
  ScriptedChooser chooser;
  std::optional<qt_window::FrmMain> window;
};

}  // namespace dadarivo::testing
