#pragma once

#include "common/text.h"
#include "calendar_db/calendar_database.h"
#include "errors/error_reporter.h"
#include "update/calendar_update.h"

namespace dadarivo::wizard {

// The texts the run shows.
inline constexpr char16_t kPleaseWaitText[] = u"Updating the database...please wait.";
inline constexpr char16_t kCompletedText[] = u"Update completed!  Please click Finish to end the update.";
inline constexpr char16_t kNextCaption[] = u"Next >";
inline constexpr char16_t kFinishCaption[] = u"Finish";

// What the run changes on the screen; the window implements it, and the
// command line prints the texts instead.
class UpdateRunView {
 public:
  virtual ~UpdateRunView() = default;
  virtual void setUpdateText(const Text& text) = 0;                       // lblUpdate
  virtual void processPendingMessages() = 0;                              // once, after "please wait"
  virtual void setStepButton(const Text& caption, bool enabled) = 0;      // cmdButton1
  virtual void setCancelEnabled(bool enabled) = 0;                        // cmdCancel
};

// One update run (frmMain.Update): open the database, load the year, write
// the day rows and the all-day events, close, and show the completed state.
class UpdateRun {
 public:
  UpdateRun(db::CalendarDatabase& database, errors::ErrorReporter& reporter);

  // True when the run completed; false when a step failed (already reported).
  bool Update(const Text& databaseFile, UpdateRunView& view);

  // What the last run wrote.
  const update::UpdateSummary& summary() const { return summary_; }

 private:
  db::CalendarDatabase& database_;
  errors::ErrorReporter& reporter_;
  update::UpdateSummary summary_;
};

}  // namespace dadarivo::wizard
