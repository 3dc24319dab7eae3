// The wizard core with a window that records what it is told, over real
// calendar files reached through the SQLite3 ODBC driver (natively, and
// under Wine for the Windows program).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar_db/calendar_database.h"
#include "support/reporting_harness.h"
#include "support/scripted_chooser.h"
#include "wizard_core/wizard_core.h"
#include "yeardata/supported_years.h"

namespace dadarivo::testing {

// Remembers what the wizard shows, as a window would draw it.
class RecordingView final : public wizard_core::WizardView {
 public:
  std::optional<wizard_core::WizardFace> face;  // the last face shown
  std::optional<Text> path;                     // what the path box shows
  int messagePoints = 0;                        // each run lets messages run once
  int closed = 0;                               // times told to take the window away
  std::optional<int> year;                      // what the year field shows
  std::optional<Text> caption;                  // the caption, when it was told one
  // What arrives while the run lets the window's messages run.
  std::function<void()> atMessagePoint;

  void showFace(const wizard_core::WizardFace& shown) override { face = shown; }
  void showDatabaseFile(const Text& shown) override { path = shown; }
  void letTextAppear() override {
    ++messagePoints;
    if (auto act = std::exchange(atMessagePoint, nullptr)) act();
  }
  void closeWindow() override { ++closed; }
  void showYear(int shownYear, const Text& shownCaption) override {
    year = shownYear;
    caption = shownCaption;
  }
};

// What lies at the default database path when the wizard loads.
enum class AtDefaultPath { Nothing, File, Folder };

struct WizardRig {
  explicit WizardRig(AtDefaultPath atDefaultPath = AtDefaultPath::Nothing, wizard_core::WizardYear year = {});

  // An empty calendar made through the driver; its name as the driver is
  // told it, which is what the chooser hands the wizard.
  Text createCalendar(const std::string& name);
  // A calendar whose EventDates links a day to an event that does not exist:
  // reported and passed over by the run.
  Text createCalendarWithBrokenLink(const std::string& name);
  // A file that is no database at all: the run fails at open.
  Text createNoDatabase(const std::string& name);
  // Runs one statement on the calendar `file`.
  void execute(const Text& file, const Text& sql);
  // The first value `sql` reads from the calendar `file`.
  Text value(const Text& file, const Text& sql);
  // The number of rows of `table` in the calendar `file`.
  int count(const Text& file, const Text& table) {
    return std::stoi(ToUtf8(value(file, u"SELECT COUNT(*) FROM " + table)));
  }

  // Presses Browse with this answer scripted (nothing: a cancel).
  void browseTo(const std::optional<Text>& answer);

  std::vector<std::string> reportedProcedures() const { return harness.loggedProcedures(); }

  ReportingHarness harness;
  std::filesystem::path defaultFile = harness.dir / "default" / "dbcalndr.mdb";
  db::CalendarDatabase database{harness.reporter};
  ScriptedChooser chooser;
  RecordingView view;
  wizard_core::WizardCore core;
};

}  // namespace dadarivo::testing
