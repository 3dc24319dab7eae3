#include "update/calendar_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/sqlite_file.h"
#include "calendar_db/calendar_schema.h"
#include "expected_year.h"
#include "support/reporting_harness.h"
#include "yeardata/built_in_year.h"

namespace dadarivo::update {
namespace {

using testing::ExpectedYear;
using testing::Quoted;
using testing::SqliteFile;

// A fresh calendar database in the harness's folder, open on the shared
// connection, and the year table loaded.
class CalendarUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db::CreateCalendarDatabase(file_);
    ASSERT_TRUE(database_.OpenDatabase(file_.u16string(), u"frmMain.OpenDatabase"));
    table_ = YearRecordsOf(yeardata::LoadBuiltInYear());
  }

  // SQLite's own view of the file, beside the program's connection.
  SqliteFile inspect() { return SqliteFile(file_); }

  void addEvent(const Text& name, const Text& allDay, const Text& dayKey) {
    Text id;
    ASSERT_TRUE(
        database_.AddEventToDatabase({name, allDay, u"0:00 AM", u"11:59 PM", u"", u"", u"", u"0"}, {dayKey}, id));
  }

  testing::ReportingHarness harness_;
  std::filesystem::path file_ = harness_.dir / "dbcalndr.mdb";
  db::CalendarDatabase database_{harness_.reporter};
  CalendarUpdate update_{database_, harness_.reporter};
  YearTable table_;
};

TEST_F(CalendarUpdateTest, EmptyDatabaseGetsTheWholeYear) {
  ASSERT_TRUE(update_.InitDates(table_));
  ASSERT_TRUE(update_.AddAllDayEvents(table_));

  SqliteFile file = inspect();
  testing::ExpectCompleteYear(file);
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Dates WHERE DateNotes <> ''"), 0);
  // The 1/6 note holds an apostrophe: it is stored as it reads.
  const auto epiphany = file.rows("SELECT DateText FROM Dates WHERE DateKey = '2011-01-06'");
  ASSERT_EQ(epiphany.size(), 1u);
  EXPECT_EQ(epiphany[0][0]->find("''"), std::string::npos);
  EXPECT_NE(epiphany[0][0]->find('\''), std::string::npos);
  // Titles with an apostrophe are stored with one.
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Events WHERE EventName = 'New Year''s Day'"), 1);

  EXPECT_EQ(update_.summary().daysInserted, 365);
  EXPECT_EQ(update_.summary().daysUpdated, 0);
  EXPECT_EQ(update_.summary().daysAlreadyRight, 0);
  EXPECT_EQ(update_.summary().eventsAdded, 72);
  EXPECT_EQ(update_.summary().eventsAlreadyPresent, 0);
  EXPECT_EQ(harness_.logText(), "");
}

TEST_F(CalendarUpdateTest, SecondRunAddsNothingAndKeepsCountsAndNotes) {
  ASSERT_TRUE(update_.InitDates(table_));
  ASSERT_TRUE(update_.AddAllDayEvents(table_));
  inspect().execute("UPDATE Dates SET DateNotes = 'my own note', DateColor = 'Red', DateText = 'stale'");

  CalendarUpdate second(database_, harness_.reporter);
  ASSERT_TRUE(second.InitDates(table_));
  ASSERT_TRUE(second.AddAllDayEvents(table_));

  SqliteFile file = inspect();
  testing::ExpectCompleteYear(file);
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Dates WHERE DateNotes = 'my own note'"), 365);
  EXPECT_EQ(second.summary().daysInserted, 0);
  EXPECT_EQ(second.summary().daysUpdated, 365);
  EXPECT_EQ(second.summary().daysAlreadyRight, 0);
  EXPECT_EQ(second.summary().eventsAdded, 0);
  EXPECT_EQ(second.summary().eventsAlreadyPresent, 72);
}

// A day counts as updated only when a row of it changed, as SQLite sees the
// rows before and after the run; the others were already right.
TEST_F(CalendarUpdateTest, ASecondRunCountsOnlyTheDaysWhoseRowsChanged) {
  ASSERT_TRUE(update_.InitDates(table_));
  inspect().execute("UPDATE Dates SET DateColor = 'Blue' WHERE DateKey = '2011-03-13'");
  inspect().execute("UPDATE Dates SET DateText = 'stale' WHERE DateKey = '2011-01-06'");
  // A second row of a day, wrong where the first is right.
  inspect().execute(
      "INSERT INTO Dates (DateKey, DateColor, EventCount, DateText) "
      "SELECT DateKey, 'Green', 0, DateText FROM Dates WHERE DateKey = '2011-12-25'");
  // The user's own note is not what the update writes.
  inspect().execute("UPDATE Dates SET DateNotes = 'mine' WHERE DateKey = '2011-01-01'");
  const std::string rowsOfEachDay =
      "SELECT DateKey, group_concat(DateColor || '|' || DateText, '/') FROM "
      "(SELECT * FROM Dates ORDER BY rowid) GROUP BY DateKey ORDER BY DateKey";
  const auto before = inspect().rows(rowsOfEachDay);

  CalendarUpdate second(database_, harness_.reporter);
  ASSERT_TRUE(second.InitDates(table_));

  const auto after = inspect().rows(rowsOfEachDay);
  ASSERT_EQ(before.size(), after.size());
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(second.summary().daysInserted, 0);
  EXPECT_EQ(second.summary().daysUpdated, changed);
  EXPECT_EQ(second.summary().daysAlreadyRight, 365 - changed);
}

TEST_F(CalendarUpdateTest, ExistingRowWithTextGetsTheEmptyNoteOfItsDay) {
  // 1/2/2011 has no note in the year data.
  inspect().execute(
      "INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) "
      "VALUES ('2011-01-02', 'Green', 0, 'kept', 'an old text')");
  ASSERT_TRUE(update_.InitDates(table_));

  const auto rows = inspect().rows("SELECT DateColor, DateText, DateNotes FROM Dates WHERE DateKey = '2011-01-02'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (SqliteFile::Row{"White", "", "kept"}));
  EXPECT_EQ(update_.summary().daysInserted, 364);
  EXPECT_EQ(update_.summary().daysUpdated, 1);
  EXPECT_EQ(update_.summary().daysAlreadyRight, 0);
}

// An event already on New Year's Day, and whether it stands for the title.
struct ExistingEventCase {
  const char* label;
  const char16_t* name;  // as SQL wants it, apostrophes doubled
  const char16_t* allDay;
  bool counts;
  friend void PrintTo(const ExistingEventCase& c, std::ostream* out) { *out << c.label; }
};

class ExistingEventTest : public CalendarUpdateTest, public ::testing::WithParamInterface<ExistingEventCase> {};

TEST_P(ExistingEventTest, OnlyAnAllDayEventOfExactlyTheNameCounts) {
  const ExistingEventCase& c = GetParam();
  ASSERT_TRUE(update_.InitDates(table_));
  addEvent(c.name, c.allDay, u"1/1/2011");

  ASSERT_TRUE(update_.AddAllDayEvents(table_));

  SqliteFile file = inspect();
  const auto named = file.rows(
      "SELECT e.EventName, e.AllDayEvent FROM Events e JOIN EventDates d ON d.EventId = e.EventID "
      "WHERE d.EventDate = '2011-01-01' ORDER BY e.EventID");
  const std::size_t expectedOnDay = c.counts ? 1u : 2u;
  EXPECT_EQ(named.size(), expectedOnDay);
  EXPECT_EQ(file.number("SELECT EventCount FROM Dates WHERE DateKey = '2011-01-01'"),
            static_cast<std::int64_t>(expectedOnDay));
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Events"), c.counts ? 72 : 73);
  EXPECT_EQ(update_.summary().eventsAdded, c.counts ? 71 : 72);
  EXPECT_EQ(update_.summary().eventsAlreadyPresent, c.counts ? 1 : 0);
  testing::ExpectConsistentCounts(file);
}

INSTANTIATE_TEST_SUITE_P(NewYearsDay, ExistingEventTest,
                         ::testing::Values(ExistingEventCase{"SameNameAllDay", u"New Year''s Day", u"1", true},
                                           ExistingEventCase{"SameNameNotAllDay", u"New Year''s Day", u"0", false},
                                           ExistingEventCase{"OtherLetterCase", u"new year''s day", u"1", false},
                                           ExistingEventCase{"DoubleBlank", u"New Year''s  Day", u"1", false},
                                           ExistingEventCase{"TrailingBlank", u"New Year''s Day ", u"1", false}),
                         [](const ::testing::TestParamInfo<ExistingEventCase>& existing) {
                           return std::string(existing.param.label);
                         });

TEST_F(CalendarUpdateTest, EmptyAndUnreadableEventIdsDoNotStopTheDuplicateTest) {
  ASSERT_TRUE(update_.InitDates(table_));
  // A link without an event id and a link to an event that is not there.
  inspect().execute("INSERT INTO EventDates (EventId, EventDate) VALUES (NULL, '2011-01-01'), (999, '2011-01-01')");

  ASSERT_TRUE(update_.AddAllDayEvents(table_));

  // The dangling link is read once, reported by the read itself, and New
  // Year's Day is added all the same.
  EXPECT_EQ(harness_.loggedProcedures(), std::vector<std::string>{"basDatabase.GetEventData"});
  EXPECT_EQ(inspect().number("SELECT COUNT(*) FROM Events WHERE EventName = 'New Year''s Day'"), 1);
  EXPECT_EQ(update_.summary().eventsAdded, 72);
}

TEST_F(CalendarUpdateTest, FailureOnTheHundredthDayKeepsTheFirstNinetyNine) {
  // 4/10/2011 is the 100th day of the year.
  inspect().execute(
      "CREATE TRIGGER f BEFORE INSERT ON Dates WHEN NEW.DateKey = '2011-04-10' "
      "BEGIN SELECT RAISE(ABORT, 'injected'); END;");

  EXPECT_FALSE(update_.InitDates(table_));

  EXPECT_EQ(inspect().number("SELECT COUNT(*) FROM Dates"), 99);
  EXPECT_EQ(inspect().rows("SELECT MAX(DateKey) FROM Dates"), (std::vector<SqliteFile::Row>{{"2011-04-09"}}));
  EXPECT_EQ(harness_.loggedProcedures(), std::vector<std::string>{"frmMain.InitDates"});
  EXPECT_EQ(harness_.loggedLines(), std::vector<std::string>{"0"});
  EXPECT_EQ(harness_.presenter.messages.size(), 1u);
  EXPECT_EQ(update_.summary().daysInserted, 99);
}

TEST_F(CalendarUpdateTest, FailingEventAddStopsTheEventsWithoutASecondReport) {
  ASSERT_TRUE(update_.InitDates(table_));
  // The 30th title of the year cannot be inserted.
  std::string failingTitle;
  int titleNumber = 0;
  for (const auto& day : ExpectedYear()) {
    for (const auto& title : day.titles) {
      if (++titleNumber == 30) failingTitle = title;
    }
  }
  inspect().execute("CREATE TRIGGER f BEFORE INSERT ON Events WHEN NEW.EventName = " + Quoted(failingTitle) +
                    " BEGIN SELECT RAISE(ABORT, 'injected'); END;");

  EXPECT_FALSE(update_.AddAllDayEvents(table_));

  SqliteFile file = inspect();
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Events"), 29);
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM EventDates"), 29);
  testing::ExpectConsistentCounts(file);
  EXPECT_EQ(harness_.loggedProcedures(), std::vector<std::string>{"basDatabase.AddEventToDatabase"});
  EXPECT_EQ(update_.summary().eventsAdded, 29);
}

TEST_F(CalendarUpdateTest, FailingEventListEndsTheEventsWithoutAReportOfItsOwn) {
  ASSERT_TRUE(update_.InitDates(table_));
  inspect().execute("DROP TABLE EventDates");

  EXPECT_FALSE(update_.AddAllDayEvents(table_));

  EXPECT_EQ(inspect().number("SELECT COUNT(*) FROM Events"), 0);
  EXPECT_EQ(harness_.loggedProcedures(), std::vector<std::string>{"basDatabase.GetEventsByDate"});
}

TEST_F(CalendarUpdateTest, StatementsForNewYearsDayAreExact) {
  std::vector<std::string> statements;
  database_.setStatementObserver([&](TextView statement) { statements.push_back(ToUtf8(statement)); });
  ASSERT_TRUE(
      database_.OpenDatabase(file_.u16string(), u"frmMain.OpenDatabase"));  // the observer comes with a new connection
  const YearTable newYearsDay{u"1/1/2011|White|New Year's Day|", u""};

  ASSERT_TRUE(update_.InitDates(newYearsDay));
  EXPECT_EQ(statements,
            (std::vector<std::string>{"SELECT * FROM Dates WHERE (((Dates.DateKey)=#1/1/2011#));",
                                      "INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) "
                                      "VALUES ('1/1/2011','White','0','','');"}));

  statements.clear();
  ASSERT_TRUE(update_.InitDates(newYearsDay));
  EXPECT_EQ(statements,
            (std::vector<std::string>{
                "SELECT * FROM Dates WHERE (((Dates.DateKey)=#1/1/2011#));",
                "UPDATE Dates SET DateColor = 'White', DateText = '' WHERE (((Dates.DateKey)=#1/1/2011#));"}));

  statements.clear();
  ASSERT_TRUE(update_.AddAllDayEvents(newYearsDay));
  const std::string insertEvent =
      "INSERT INTO Events (EventName, AllDayEvent, StartTime, EndTime, EventColor, EventIcon, Notes, Recurring) "
      "VALUES ('New Year''s Day','1','0:00 AM','11:59 PM','','','','0');";
  EXPECT_EQ(std::count(statements.begin(), statements.end(), insertEvent), 1);
  ASSERT_FALSE(statements.empty());
  EXPECT_EQ(statements.front(), "SELECT * FROM EventDates WHERE (((EventDates.EventDate)=#1/1/2011#));");
}

// Notes are plain text: every apostrophe, a doubled one too, is stored as
// written, by the insert and by the update alike.
TEST_F(CalendarUpdateTest, NotesAreStoredAsTheyRead) {
  const std::string note = "Mary's song, ''the Magnificat''.";
  const YearTable table{u"1/6/2011|White|Epiphany of the Lord|" + FromUtf8(note), u""};
  const auto storedNote = [&] {
    const auto rows = inspect().rows("SELECT DateText FROM Dates WHERE DateKey = '2011-01-06'");
    return rows.size() == 1 ? rows[0][0].value_or("<null>") : "<" + std::to_string(rows.size()) + " rows>";
  };

  ASSERT_TRUE(update_.InitDates(table));
  EXPECT_EQ(storedNote(), note);
  inspect().execute("UPDATE Dates SET DateText = 'stale'");
  ASSERT_TRUE(update_.InitDates(table));
  EXPECT_EQ(storedNote(), note);
  EXPECT_EQ(harness_.logText(), "");
}

// The walks keep their index in 16 bits: an upper bound of 32767 is the
// largest they take.
struct TableSizeCase {
  std::size_t entries;
  bool walked;
  friend void PrintTo(const TableSizeCase& c, std::ostream* out) { *out << c.entries << " entries"; }
};

class SixteenBitWalkTest : public CalendarUpdateTest, public ::testing::WithParamInterface<TableSizeCase> {};

TEST_P(SixteenBitWalkTest, UpperBoundBeyondSixteenBitsIsAnOverflow) {
  YearTable table(GetParam().entries);
  table.front() = u"1/1/2011|White|New Year's Day|";

  EXPECT_EQ(update_.InitDates(table), GetParam().walked);
  EXPECT_EQ(update_.AddAllDayEvents(table), GetParam().walked);

  if (GetParam().walked) {
    EXPECT_EQ(harness_.logText(), "");
    EXPECT_EQ(inspect().number("SELECT COUNT(*) FROM Events"), 1);
  } else {
    EXPECT_EQ(harness_.loggedProcedures(), (std::vector<std::string>{"frmMain.InitDates", "frmMain.AddAllDayEvents"}));
    EXPECT_NE(harness_.logText().find("Error Number: 6\r\nError Description: Overflow"), std::string::npos)
        << harness_.logText();
    EXPECT_EQ(inspect().number("SELECT COUNT(*) FROM Dates"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, SixteenBitWalkTest,
                         ::testing::Values(TableSizeCase{32768, true}, TableSizeCase{32769, false}));

}  // namespace
}  // namespace dadarivo::update
