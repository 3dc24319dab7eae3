#pragma once

#include "calendar_db/calendar_database.h"
#include "common/text.h"
#include "errors/error_reporter.h"
#include "update/calendar_update.h"
#include "yeardata/parish_options.h"
#include "yeardata/supported_years.h"

namespace dadarivo::update {

// The texts the run shows.
inline constexpr char16_t kPleaseWaitText[] = u"Updating the database...please wait.";
inline constexpr char16_t kCompletedText[] = u"Update completed!  Please click Finish to end the update.";

// Whoever watches the run: the window, or the command line.
class UpdateRunView {
 public:
  virtual ~UpdateRunView() = default;
  // What the run is doing now.
  virtual void showText(const Text& text) = 0;
  // Once, after the first text and before the database work: what was
  // shown must be seen now, as the run gives nothing back until it ends. A
  // view that cannot show it may throw: the run reports that as its failure
  // and stops before it has touched the database.
  virtual void letTextAppear() = 0;
  // The year is written; `summary` tells what the run did.
  virtual void completed(const UpdateSummary& summary) = 0;
  // A step failed and has been reported; the run stopped there.
  virtual void failed() = 0;
};

// One update run (frmMain.Update): open the database, load the church year
// `year` (2011 as built in, another supported year by the rules) as the
// parish keeps it (`parish`), write the day rows and the all-day events, close, and tell the view.
class UpdateRun {
 public:
  UpdateRun(db::CalendarDatabase& database, errors::ErrorReporter& reporter, int year = yeardata::kBuiltInYear,
            yeardata::ParishOptions parish = {});

  // True when the run completed; false when a step failed (already reported).
  bool Update(const Text& databaseFile, UpdateRunView& view);

  // What the last run wrote.
  const UpdateSummary& summary() const { return summary_; }
  // The church year every run writes.
  int year() const { return year_; }

 private:
  db::CalendarDatabase& database_;
  errors::ErrorReporter& reporter_;
  int year_;
  yeardata::ParishOptions parish_;
  UpdateSummary summary_;
};

}  // namespace dadarivo::update
