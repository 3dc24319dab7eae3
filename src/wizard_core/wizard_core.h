#pragma once

#include "calendar_db/calendar_database.h"
#include "common/text.h"
#include "errors/error_reporter.h"
#include "platform/program_identity.h"
#include "update/update_run.h"
#include "wizard_core/file_chooser.h"
#include "yeardata/supported_years.h"

namespace dadarivo::wizard_core {

// Where the wizard is. The window shows each state as FaceOf says.
enum class WizardState {
  NoDatabase,  // no file chosen: "Next >" disabled
  Ready,       // a file chosen: "Next >" runs the update
  Running,     // the update runs on the chosen file
  FailedRun,   // a step of the run failed (and was reported)
  Completed,   // the year is written: "Finish" ends the program
  Closed,      // the window is gone
};

// What the window shows in a state, apart from the path box. "Browse..." is
// enabled in every state.
struct WizardFace {
  Text updateText;  // lblUpdate; lines end in CR LF
  Text stepCaption;
  bool stepEnabled = false;
  bool cancelEnabled = false;
  bool operator==(const WizardFace&) const = default;
};

WizardFace FaceOf(WizardState state);

// The window as the wizard sees it: what it draws and the few things only
// the toolkit can do. The Qt window and the Win32 window each implement it;
// their events go to WizardCore.
class WizardView {
 public:
  virtual ~WizardView() = default;
  // The label's text, the step button's caption and which buttons work.
  virtual void showFace(const WizardFace& face) = 0;
  // The path in the box, shortened to kPathTextWidthTwips in the box's font;
  // "" empties the box.
  virtual void showDatabaseFile(const Text& path) = 0;
  // Lets the window's pending messages run once, so what was just shown is
  // painted before the database work; events may arrive meanwhile.
  virtual void letTextAppear() = 0;
  // Takes the window away; WizardCore has done the unloading.
  virtual void closeWindow() = 0;
  // The year the next run writes, in the year field (where the window has
  // one), and the caption that goes with it.
  virtual void showYear(int year, const Text& caption) = 0;
};

// The church year the wizard writes, and whether the user may change it: the
// window opened for a chosen year (--year) shows it in a field.
struct WizardYear {
  int year = yeardata::kBuiltInYear;
  bool changeable = false;
};

// What the wizard works with; all of it outlives the wizard.
struct WizardParts {
  errors::ErrorReporter& reporter;
  db::CalendarDatabase& database;
  FileChooser& chooser;
  const platform::ProgramIdentity& identity;
};

// The wizard's behaviour, the same for every window: its states and what
// moves it from one to the next, the update run, and the program's exit
// status. Each event handler traps and reports its own failures under the
// window's procedure names (frmMain.Form_Load, ...).
class WizardCore final : private update::UpdateRunView {
 public:
  // `defaultDatabaseFile` is the path checked at load; a run writes the
  // church year `year`.
  WizardCore(WizardView& view, WizardParts parts, Text defaultDatabaseFile, WizardYear year);

  // The window is made and about to show: Ready when the default file is
  // there, else NoDatabase.
  void load();
  // "Browse...": asks for a file; a non-empty answer makes the wizard Ready
  // on it. Ignored while a run is under way.
  void browse();
  // The step button (and Enter): "Next >" runs the update, "Finish" closes.
  // Does nothing while the button is disabled.
  void stepButton();
  // "Cancel" (and Escape): closes, unless Cancel is disabled.
  void cancel();
  // The year field: the next run writes `year`. A year the program cannot
  // write, or a change while the run is under way, is not taken: the field
  // is put back. After a run, a new year makes the wizard Ready again (with
  // a file chosen), so that "Next >" writes it.
  void chooseYear(int year);
  // The window system asks to close the window (the title bar's button):
  // true when it may go now. While a run is under way the answer is no, and
  // the window closes once the run has returned.
  bool requestClose();

  WizardState state() const { return state_; }
  // What the window shows; once closed, what it showed last.
  const WizardFace& face() const { return face_; }
  // The path the next run will update ("" when none is chosen).
  const Text& databaseFile() const { return databaseFile_; }
  int year() const { return year_.year; }
  bool yearChangeable() const { return year_.changeable; }
  // The window's caption: it names the year unless that is the built-in one.
  Text caption() const;

  // The program's exit status: how the last run ended (kExitFailure when it
  // failed, kExitCompletedWithErrors when it completed with errors reported
  // on the way, else kExitSuccess); kExitSuccess when no run was started.
  int exitStatus() const { return exitStatus_; }

 private:
  void enableUpdate(bool enable);
  void update();
  void close();
  void unload();
  void enter(WizardState state);

  // update::UpdateRunView: the run's texts go to the label; its end moves
  // the wizard to Completed or FailedRun.
  void showText(const Text& text) override;
  void letTextAppear() override;
  void completed(const update::UpdateSummary& summary) override;
  void failed() override;

  WizardView& view_;
  WizardParts parts_;
  Text defaultDatabaseFile_;
  WizardYear year_;
  Text databaseFile_;
  WizardState state_ = WizardState::NoDatabase;
  WizardFace face_;
  // Set when the window was asked to close while a run was under way.
  bool closePending_ = false;
  int exitStatus_;
};

}  // namespace dadarivo::wizard_core
