// The statement number each report carries: for every procedure, each
// failure it can meet, provoked on a real calendar file (a trigger that
// refuses a row, a column renamed behind the program's back, values the
// program cannot read), and the number the error log then shows. The
// procedures of basDatabase number their statements 10, 20, 30, ...; the
// window's procedures report line 0.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar_db/calendar_database.h"
#include "calendar_db/calendar_schema.h"
#include "errors/program_error.h"
#include "support/reporting_harness.h"
#include "support/sqlite_file.h"
#include "update/calendar_update.h"
#include "update/update_run.h"
#include "update/year_records.h"

namespace dadarivo::update {
namespace {

using testing::SqliteFile;

// A calendar file, open on the program's connection, and the procedures
// that work on it.
struct Calendar {
  Calendar() {
    db::CreateCalendarDatabase(file);
    opened = database.OpenDatabase(file.u16string(), u"frmMain.OpenDatabase");
  }

  static db::EventFields AllDayEvent(const Text& name) {
    return {name, u"1", u"0:00 AM", u"11:59 PM", u"", u"", u"", u"0"};
  }

  testing::ReportingHarness harness;
  std::filesystem::path file = harness.dir / "dbcalndr.mdb";
  db::CalendarDatabase database{harness.reporter};
  db::CalendarDatabase unopened{harness.reporter};  // never given a connection
  CalendarUpdate update{database, harness.reporter};
  bool opened = false;
  // What the procedures hand back.
  std::vector<Text> ids;
  db::StoredEvent record;
  Text newId;
  // One day of the year and the table's empty last entry.
  const update::YearTable oneDay{u"1/1/2011|White|New Year's Day|", u""};
};

// A view of the run that shows nothing; a broken one cannot show the first
// text.
class SilentView final : public UpdateRunView {
 public:
  explicit SilentView(bool broken = false) : broken_(broken) {}
  void showText(const Text&) override {}
  void letTextAppear() override {
    if (broken_) throw errors::ProgramError(5, u"Invalid procedure call or argument");
  }
  void completed(const UpdateSummary&) override {}
  void failed() override {}

 private:
  bool broken_;
};

struct NumberedFailure {
  const char* procedure;  // the report's procedure
  const char* provoked;   // the failure
  const char* arranged;   // SQL run on the file by SQLite itself, after the program opened it
  bool (*call)(Calendar& calendar);
  int line;  // the number the log shows
  friend void PrintTo(const NumberedFailure& f, std::ostream* out) { *out << f.procedure << ": " << f.provoked; }
};

const NumberedFailure kFailures[] = {
    {"basDatabase.AddEventToDatabase", "without a connection", "",
     [](Calendar& c) { return c.unopened.AddEventToDatabase(c.AllDayEvent(u"A"), {u"1/1/2011"}, c.newId); }, 20},
    {"basDatabase.AddEventToDatabase", "the event's insert refused",
     "CREATE TRIGGER f BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'injected'); END;",
     [](Calendar& c) { return c.database.AddEventToDatabase(c.AllDayEvent(u"A"), {u"1/1/2011"}, c.newId); }, 100},
    {"basDatabase.AddEventDate", "without a connection", "",
     [](Calendar& c) { return c.unopened.AddEventDate(u"1", u"1/1/2011"); }, 30},
    {"basDatabase.AddEventDate", "the link's insert refused",
     "CREATE TRIGGER f BEFORE INSERT ON EventDates BEGIN SELECT RAISE(ABORT, 'injected'); END;",
     [](Calendar& c) { return c.database.AddEventToDatabase(c.AllDayEvent(u"A"), {u"1/1/2011"}, c.newId); }, 30},
    {"basDatabase.GetEventsByDate", "without a connection", "",
     [](Calendar& c) { return c.unopened.GetEventsByDate(u"1/1/2011", c.ids); }, 30},
    {"basDatabase.GetEventsByDate", "the day's query on a renamed day column",
     "ALTER TABLE EventDates RENAME COLUMN EventDate TO LinkedDay;",
     [](Calendar& c) { return c.database.GetEventsByDate(u"1/1/2011", c.ids); }, 70},
    {"basDatabase.GetEventsByDate", "a link without an EventId column",
     "ALTER TABLE EventDates RENAME COLUMN EventId TO Linked; INSERT INTO EventDates VALUES (1, '2011-01-01');",
     [](Calendar& c) { return c.database.GetEventsByDate(u"1/1/2011", c.ids); }, 120},
    {"basDatabase.GetEventsByDate", "32768 links on one day, past a 16-bit count",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32768) "
     "INSERT INTO EventDates SELECT i, '2011-01-01' FROM n;",
     [](Calendar& c) { return c.database.GetEventsByDate(u"1/1/2011", c.ids); }, 170},
    {"basDatabase.GetEventData", "without a connection", "",
     [](Calendar& c) { return c.unopened.GetEventData(u"1", c.record); }, 30},
    {"basDatabase.GetEventData", "the query on a renamed identifier column",
     "ALTER TABLE Events RENAME COLUMN EventID TO Id;",
     [](Calendar& c) { return c.database.GetEventData(u"1", c.record); }, 70},
    {"basDatabase.GetEventData", "no event of that number", "",
     [](Calendar& c) { return c.database.GetEventData(u"1", c.record); }, 80},
    {"basDatabase.GetEventData", "no EventName column",
     "ALTER TABLE Events RENAME COLUMN EventName TO Title; INSERT INTO Events (EventID) VALUES (1);",
     [](Calendar& c) { return c.database.GetEventData(u"1", c.record); }, 90},
    {"basDatabase.GetEventData", "AllDayEvent Null", "INSERT INTO Events (EventID, AllDayEvent) VALUES (1, NULL);",
     [](Calendar& c) { return c.database.GetEventData(u"1", c.record); }, 100},
    {"basDatabase.GetEventData", "no StartTime column",
     "ALTER TABLE Events RENAME COLUMN StartTime TO Starts; INSERT INTO Events (EventID) VALUES (1);",
     [](Calendar& c) { return c.database.GetEventData(u"1", c.record); }, 110},
    {"basDatabase.GetEventData", "no EndTime column",
     "ALTER TABLE Events RENAME COLUMN EndTime TO Ends; INSERT INTO Events (EventID) VALUES (1);",
     [](Calendar& c) { return c.database.GetEventData(u"1", c.record); }, 120},
    {"basDatabase.GetEventData", "no EventColor column",
     "ALTER TABLE Events RENAME COLUMN EventColor TO Colour; INSERT INTO Events (EventID) VALUES (1);",
     [](Calendar& c) { return c.database.GetEventData(u"1", c.record); }, 130},
    {"basDatabase.GetEventData", "no EventIcon column",
     "ALTER TABLE Events RENAME COLUMN EventIcon TO Icon; INSERT INTO Events (EventID) VALUES (1);",
     [](Calendar& c) { return c.database.GetEventData(u"1", c.record); }, 140},
    {"basDatabase.GetEventData", "no Notes column",
     "ALTER TABLE Events RENAME COLUMN Notes TO Remarks; INSERT INTO Events (EventID) VALUES (1);",
     [](Calendar& c) { return c.database.GetEventData(u"1", c.record); }, 150},
    {"basDatabase.GetEventData", "Recurring Null", "INSERT INTO Events (EventID, Recurring) VALUES (1, NULL);",
     [](Calendar& c) { return c.database.GetEventData(u"1", c.record); }, 160},
    {"basDatabase.IncrementEventCount", "without a connection", "",
     [](Calendar& c) { return c.unopened.IncrementEventCount(u"1/1/2011"); }, 20},
    {"basDatabase.IncrementEventCount", "the day's query on a renamed day column",
     "ALTER TABLE Dates RENAME COLUMN DateKey TO Day;",
     [](Calendar& c) { return c.database.IncrementEventCount(u"1/1/2011"); }, 60},
    {"basDatabase.IncrementEventCount", "a Null count",
     "INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', NULL);",
     [](Calendar& c) { return c.database.IncrementEventCount(u"1/1/2011"); }, 120},
    {"basDatabase.IncrementEventCount", "a count that is no number",
     "INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', 'many');",
     [](Calendar& c) { return c.database.IncrementEventCount(u"1/1/2011"); }, 120},
    {"basDatabase.IncrementEventCount", "the largest count raised",
     "INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', 2147483647);",
     [](Calendar& c) { return c.database.IncrementEventCount(u"1/1/2011"); }, 130},
    {"basDatabase.IncrementEventCount", "the new day's insert refused",
     "CREATE TRIGGER f BEFORE INSERT ON Dates BEGIN SELECT RAISE(ABORT, 'injected'); END;",
     [](Calendar& c) { return c.database.IncrementEventCount(u"1/1/2011"); }, 240},
    {"basDatabase.IncrementEventCount", "the count's update refused",
     "INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', 0); "
     "CREATE TRIGGER f BEFORE UPDATE ON Dates BEGIN SELECT RAISE(ABORT, 'injected'); END;",
     [](Calendar& c) { return c.database.IncrementEventCount(u"1/1/2011"); }, 240},
    {"frmMain.InitDates", "the day's query on a renamed day column", "ALTER TABLE Dates RENAME COLUMN DateKey TO Day;",
     [](Calendar& c) { return c.update.InitDates(c.oneDay); }, 0},
    {"frmMain.InitDates", "the day's insert refused",
     "CREATE TRIGGER f BEFORE INSERT ON Dates BEGIN SELECT RAISE(ABORT, 'injected'); END;",
     [](Calendar& c) { return c.update.InitDates(c.oneDay); }, 0},
    {"frmMain.InitDates", "the day's update refused",
     "INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', 0); "
     "CREATE TRIGGER f BEFORE UPDATE ON Dates BEGIN SELECT RAISE(ABORT, 'injected'); END;",
     [](Calendar& c) { return c.update.InitDates(c.oneDay); }, 0},
    {"frmMain.AddAllDayEvents", "a table past a 16-bit index", "",
     [](Calendar& c) { return c.update.AddAllDayEvents(update::YearTable(32769)); }, 0},
    {"frmMain.OpenDatabase", "a missing file", "",
     [](Calendar& c) {
       SilentView view;
       UpdateRun run(c.database, c.harness.reporter);
       return run.Update((c.harness.dir / "missing.mdb").u16string(), view);
     },
     0},
    {"frmMain.Update", "a view that cannot show the first text", "",
     [](Calendar& c) {
       SilentView broken(true);
       UpdateRun run(c.database, c.harness.reporter);
       return run.Update(c.file.u16string(), broken);
     },
     0},
};

class StatementNumberTest : public ::testing::TestWithParam<NumberedFailure> {};

TEST_P(StatementNumberTest, TheReportCarriesTheFailingStatementsNumber) {
  const NumberedFailure& failure = GetParam();
  Calendar calendar;
  ASSERT_TRUE(calendar.opened) << calendar.harness.logText();
  if (*failure.arranged != '\0') SqliteFile(calendar.file).execute(failure.arranged);

  EXPECT_FALSE(failure.call(calendar));
  EXPECT_EQ(calendar.harness.loggedProcedures(), std::vector<std::string>{failure.procedure});
  EXPECT_EQ(calendar.harness.loggedLines(), std::vector<std::string>{std::to_string(failure.line)})
      << calendar.harness.logText();
}

INSTANTIATE_TEST_SUITE_P(EveryProcedure, StatementNumberTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<NumberedFailure>& param) {
                           std::string name = std::string(param.param.procedure) + "_" + param.param.provoked;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace dadarivo::update
