#include "update/update_run.h"

#include <optional>
#include <utility>

#include "data_access/transaction_guard.h"
#include "errors/trap.h"
#include "update/calendar_update.h"
#include "update/year_records.h"
#include "yeardata/year_selection.h"

namespace dadarivo::update {

UpdateRun::UpdateRun(db::CalendarDatabase& database, errors::ErrorReporter& reporter, int year,
                     yeardata::ParishOptions parish)
    : database_(database), reporter_(reporter), year_(year), parish_(std::move(parish)) {}

bool UpdateRun::Update(const Text& databaseFile, UpdateRunView& view) {
  static const Text kProcedure = u"frmMain.Update";
  summary_ = UpdateSummary();
  // The whole run writes inside one transaction on the shared connection, so
  // the year is written with one commit instead of one per statement, and a
  // run killed half-way leaves the file as it was.
  std::optional<db::TransactionGuard> transaction;
  bool bothStepsRan = false;

  bool completed = errors::Trap(reporter_, kProcedure, [&] {
    view.showText(kPleaseWaitText);
    view.letTextAppear();  // the run's only such point: the text is seen first

    if (!database_.OpenDatabase(databaseFile, u"frmMain.OpenDatabase")) return false;
    transaction.emplace(database_.connection());

    const YearTable table = YearRecordsOf(yeardata::ChurchYearFor(year_, parish_));

    CalendarUpdate calendarUpdate(database_, reporter_);
    const bool datesWritten = calendarUpdate.InitDates(table);
    summary_ = calendarUpdate.summary();
    if (!datesWritten) return false;  // the connection stays open on this way out

    const bool eventsAdded = calendarUpdate.AddAllDayEvents(table);
    summary_ = calendarUpdate.summary();
    bothStepsRan = true;
    return eventsAdded;  // a failure was reported inside; not shown as completed
  });

  // The run's policy: what was written before a reported failure stays
  // written, as it would without the transaction, so every way out commits.
  // A commit that fails is reported and rolled back, so the file is not left
  // locked; once both steps ran, the connection is closed.
  if (transaction) {
    completed = errors::Trap(reporter_, kProcedure,
                             [&] {
                               transaction->commit();
                               transaction.reset();  // before the connection it guards goes
                               if (bothStepsRan) database_.CloseDatabaseConnection();
                             }) &&
                completed;
  }

  if (!completed) {
    view.failed();
    return false;
  }
  view.showText(kCompletedText);
  view.completed(summary_);
  return true;
}

}  // namespace dadarivo::update
