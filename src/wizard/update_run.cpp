#include "wizard/update_run.h"

#include <optional>

#include "update/calendar_update.h"
#include "yeardata/year_table.h"

namespace dadarivo::wizard {
namespace {

// The whole run writes inside one transaction on the shared connection, so
// the year is written with one commit instead of one per statement, and a run
// killed half-way leaves the file as it was. Every way out commits what was
// written, so rows written before a reported failure stay written.
class RunTransaction {
 public:
  explicit RunTransaction(db::CalendarDatabase& database) : database_(database) {
    database_.connection().BeginTrans();
    open_ = true;
  }

  // Commits at most once; a failing commit throws to the run's trap. What
  // could not be committed is rolled back, so the connection does not keep
  // the file locked against other programs.
  void commit() {
    if (!open_) return;
    open_ = false;
    db::Connection& connection = database_.connection();
    // A failure may have made the database give up the transaction itself;
    // that failure was reported, and there is nothing left to commit.
    if (connection.TransactionLevel() == 0) return;
    try {
      connection.CommitTrans();
    } catch (...) {
      try {
        if (connection.TransactionLevel() > 0) connection.RollbackTrans();
      } catch (...) {
        // The commit's own error is the one to report.
      }
      throw;
    }
  }

  bool isOpen() const { return open_; }

 private:
  db::CalendarDatabase& database_;
  bool open_ = false;
};

}  // namespace

UpdateRun::UpdateRun(db::CalendarDatabase& database, errors::ErrorReporter& reporter)
    : database_(database), reporter_(reporter) {}

bool UpdateRun::Update(const Text& databaseFile, UpdateRunView& view) {
  summary_ = update::UpdateSummary();
  std::optional<RunTransaction> transaction;
  try {
    view.setUpdateText(kPleaseWaitText);
    view.processPendingMessages();  // the run's only such point: paint the text first

    if (!database_.OpenDatabase(databaseFile)) return false;
    transaction.emplace(database_);

    yeardata::YearTable table;
    yeardata::LoadYearTable(table);

    update::CalendarUpdate calendarUpdate(database_, reporter_);
    const bool datesWritten = calendarUpdate.InitDates(table);
    summary_ = calendarUpdate.summary();
    if (!datesWritten) {
      // The connection stays open on this way out; what was written is kept.
      transaction->commit();
      return false;
    }

    const bool eventsAdded = calendarUpdate.AddAllDayEvents(table);
    summary_ = calendarUpdate.summary();
    transaction->commit();
    database_.CloseDatabaseConnection();
    if (!eventsAdded) return false;  // reported inside; not shown as completed

    view.setUpdateText(kCompletedText);
    view.setStepButton(kFinishCaption, true);
    view.setCancelEnabled(false);
    return true;
  } catch (...) {
    reporter_.reportCurrentError(u"frmMain.Update", 0);
    // Keep what was written before the failure, as the steps without a
    // transaction would have; a commit that itself failed is not tried again.
    if (transaction && transaction->isOpen()) {
      try {
        transaction->commit();
      } catch (...) {
        reporter_.reportCurrentError(u"frmMain.Update", 0);
      }
    }
    return false;
  }
}

}  // namespace dadarivo::wizard
