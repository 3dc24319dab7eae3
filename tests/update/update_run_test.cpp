#include "update/update_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/sqlite_file.h"
#include "calendar_db/calendar_schema.h"
#include "expected_year.h"
#include "support/reporting_harness.h"

namespace dadarivo::update {
namespace {

using testing::SqliteFile;

// Remembers what the run showed, in order.
class RecordingView final : public UpdateRunView {
 public:
  std::vector<std::string> calls;

  void showText(const Text& text) override { calls.push_back("text: " + ToUtf8(text)); }
  void letTextAppear() override { calls.push_back("appear"); }
  void completed(const UpdateSummary& summary) override {
    calls.push_back("completed: " + std::to_string(summary.eventsAdded) + " events added");
  }
  void failed() override { calls.push_back("failed"); }
};

const std::vector<std::string> kFailedRunCalls{"text: Updating the database...please wait.", "appear", "failed"};
std::vector<std::string> CompletedRunCalls(int eventsAdded) {
  return {"text: Updating the database...please wait.", "appear",
          "text: Update completed!  Please click Finish to end the update.",
          "completed: " + std::to_string(eventsAdded) + " events added"};
}

// The 30th title of the year, where the event tests make the insert fail.
std::string ThirtiethTitle() {
  int number = 0;
  for (const auto& day : testing::ExpectedYear()) {
    for (const auto& title : day.titles) {
      if (++number == 30) return title;
    }
  }
  return {};
}

class UpdateRunTest : public ::testing::Test {
 protected:
  void SetUp() override { db::CreateCalendarDatabase(file_); }

  bool runOn(const std::filesystem::path& file, RecordingView& view) { return run_.Update(file.u16string(), view); }

  // Every row of the three tables, to compare the file before and after.
  std::vector<SqliteFile::Row> everything() {
    SqliteFile file(file_);
    auto rows = file.rows("SELECT * FROM Dates ORDER BY DateKey");
    for (auto& row : file.rows("SELECT * FROM Events ORDER BY EventID")) rows.push_back(row);
    for (auto& row : file.rows("SELECT * FROM EventDates ORDER BY EventDate, EventId")) rows.push_back(row);
    return rows;
  }

  testing::ReportingHarness harness_;
  std::filesystem::path file_ = harness_.dir / "dbcalndr.mdb";
  db::CalendarDatabase database_{harness_.reporter};
  UpdateRun run_{database_, harness_.reporter};
};

TEST_F(UpdateRunTest, CompletedRunWritesTheYearAndShowsFinish) {
  RecordingView view;
  ASSERT_TRUE(runOn(file_, view));

  EXPECT_EQ(view.calls, CompletedRunCalls(72));
  EXPECT_FALSE(database_.hasConnection());
  EXPECT_EQ(harness_.logText(), "");
  SqliteFile file(file_);
  testing::ExpectCompleteYear(file);
  EXPECT_EQ(run_.summary().daysInserted, 365);
  EXPECT_EQ(run_.summary().eventsAdded, 72);
}

TEST_F(UpdateRunTest, SecondRunCompletesWithoutAddingAnything) {
  RecordingView first;
  ASSERT_TRUE(runOn(file_, first));
  RecordingView second;
  ASSERT_TRUE(runOn(file_, second));

  EXPECT_EQ(second.calls, CompletedRunCalls(0));
  SqliteFile file(file_);
  testing::ExpectCompleteYear(file);
  EXPECT_EQ(run_.summary().daysInserted, 0);
  EXPECT_EQ(run_.summary().daysUpdated, 0);
  EXPECT_EQ(run_.summary().daysAlreadyRight, 365);
  EXPECT_EQ(run_.summary().eventsAdded, 0);
  EXPECT_EQ(run_.summary().eventsAlreadyPresent, 72);
}

// A failing step: what it leaves written, reported and open.
struct FailedStepCase {
  const char* name;
  bool missingFile;        // the path names no file
  std::string trigger;     // SQL that makes a write fail, or empty
  std::string reportedAs;  // the one report
  bool connectionLeftOpen;
  std::int64_t days;
  std::int64_t events;
  friend void PrintTo(const FailedStepCase& c, std::ostream* out) { *out << c.name; }
};

class FailedStepTest : public UpdateRunTest, public ::testing::WithParamInterface<FailedStepCase> {};

TEST_P(FailedStepTest, RunStopsReportedOnceAndANewRunCompletes) {
  const FailedStepCase& c = GetParam();
  if (!c.trigger.empty()) SqliteFile(file_).execute(c.trigger);
  const auto target = c.missingFile ? harness_.dir / "no such folder" / "dbcalndr.mdb" : file_;

  RecordingView view;
  EXPECT_FALSE(runOn(target, view));

  EXPECT_EQ(view.calls, kFailedRunCalls);
  EXPECT_EQ(harness_.loggedProcedures(), std::vector<std::string>{c.reportedAs});
  EXPECT_EQ(harness_.presenter.messages.size(), 1u);
  EXPECT_EQ(database_.hasConnection() && database_.connection().IsOpen(), c.connectionLeftOpen);
  {
    // What was written before the failure is in the file.
    SqliteFile file(file_);
    EXPECT_EQ(file.number("SELECT COUNT(*) FROM Dates"), c.days);
    EXPECT_EQ(file.number("SELECT COUNT(*) FROM Events"), c.events);
    testing::ExpectConsistentCounts(file);
    if (!c.trigger.empty()) file.execute("DROP TRIGGER f");
  }

  RecordingView again;
  ASSERT_TRUE(runOn(file_, again));
  EXPECT_EQ(again.calls, CompletedRunCalls(run_.summary().eventsAdded));
  SqliteFile file(file_);
  testing::ExpectCompleteYear(file);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedStepTest,
    ::testing::Values(FailedStepCase{"OpenDatabase", true, "", "frmMain.OpenDatabase", false, 0, 0},
                      FailedStepCase{"InitDates", false,
                                     "CREATE TRIGGER f BEFORE INSERT ON Dates WHEN NEW.DateKey = '2011-04-10' "
                                     "BEGIN SELECT RAISE(ABORT, 'injected'); END;",
                                     "frmMain.InitDates", true, 99, 0},
                      // A failure that makes the database give up the whole transaction
                      // takes the run's earlier rows with it, but is still reported once.
                      FailedStepCase{"InitDatesTransactionGivenUp", false,
                                     "CREATE TRIGGER f BEFORE INSERT ON Dates WHEN NEW.DateKey = '2011-04-10' "
                                     "BEGIN SELECT RAISE(ROLLBACK, 'injected'); END;",
                                     "frmMain.InitDates", true, 0, 0},
                      FailedStepCase{"AddAllDayEvents", false,
                                     "CREATE TRIGGER f BEFORE INSERT ON Events WHEN NEW.EventName = " +
                                         testing::Quoted(ThirtiethTitle()) +
                                         " BEGIN SELECT RAISE(ABORT, 'injected'); END;",
                                     "basDatabase.AddEventToDatabase", false, 365, 29}),
    [](const ::testing::TestParamInfo<FailedStepCase>& step) { return std::string(step.param.name); });

TEST_F(UpdateRunTest, FailingCommitIsReportedByTheRunNeverShownAsCompleted) {
  {
    // Another program reads the file all through the run, so the run's
    // commit cannot take the file and fails once the busy wait runs out.
    SqliteFile reader(file_);
    reader.execute("BEGIN; SELECT COUNT(*) FROM Dates;");
    RecordingView view;
    EXPECT_FALSE(runOn(file_, view));
    EXPECT_EQ(view.calls, kFailedRunCalls);
    EXPECT_EQ(harness_.loggedProcedures(), std::vector<std::string>{"frmMain.Update"});
    reader.execute("COMMIT");
  }
  EXPECT_EQ(SqliteFile(file_).number("SELECT COUNT(*) FROM Dates"), 0);

  RecordingView again;
  ASSERT_TRUE(runOn(file_, again));
  SqliteFile file(file_);
  testing::ExpectCompleteYear(file);
}

TEST_F(UpdateRunTest, RunKilledHalfWayLeavesTheFileAsItWasForASecondRun) {
  // Something of the user's is in the file before the run.
  SqliteFile(file_).execute(
      "INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) "
      "VALUES ('2011-01-02', 'Green', 0, 'my note', 'old text')");
  const auto before = everything();

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The real run, killed outright at the 30th link it writes.
    int links = 0;
    database_.setStatementObserver([&links](TextView statement) {
      if (statement.starts_with(u"INSERT INTO EventDates") && ++links == 30) std::raise(SIGKILL);
    });
    RecordingView view;
    runOn(file_, view);
    _exit(3);  // the run ended on its own: the parent fails the test
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  EXPECT_EQ(everything(), before);

  RecordingView view;
  ASSERT_TRUE(runOn(file_, view));
  SqliteFile file(file_);
  testing::ExpectCompleteYear(file);
  EXPECT_EQ(file.rows("SELECT DateNotes FROM Dates WHERE DateKey = '2011-01-02'"),
            (std::vector<SqliteFile::Row>{{"my note"}}));
}

}  // namespace
}  // namespace dadarivo::update
