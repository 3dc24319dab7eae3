#include <gtest/gtest.h>

#include "calendar_fixture.h"

namespace dadarivo::testing {
namespace {

using DayEventCountTest = OpenCalendarTest;

struct CountCase {
  const char* stored;  // EventCount before, as SQL
  const char* expected;
};

class RaisedCountTest : public OpenCalendarTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RaisedCountTest, RaisesAnExistingDaysCountByOne) {
  raw().execute(std::string("INSERT INTO Dates VALUES ('2011-03-13', 'Purple', ") + GetParam().stored +
                ", '', 'note')");
  ASSERT_TRUE(database.IncrementEventCount(u"3/13/2011"));
  EXPECT_EQ(raw().value("SELECT EventCount FROM Dates"), GetParam().expected);
  EXPECT_EQ(raw().storedType("SELECT EventCount FROM Dates"), "integer");
  // The other columns of the row stay as they were.
  EXPECT_EQ(raw().value("SELECT DateColor || '|' || DateText FROM Dates"), "Purple|note");
  EXPECT_EQ(raw().value("SELECT count(*) FROM Dates"), "1");
}

INSTANTIATE_TEST_SUITE_P(Counts, RaisedCountTest,
                         ::testing::Values(CountCase{"0", "1"}, CountCase{"5", "6"},
                                           CountCase{"2147483646", "2147483647"}));

TEST_F(DayEventCountTest, RunsTheQueryThenTheUpdate) {
  raw().execute("INSERT INTO Dates VALUES ('2011-01-01', 'White', 0, '', '')");
  ASSERT_TRUE(database.IncrementEventCount(u"1/1/2011"));
  EXPECT_EQ(statements, (std::vector<std::string>{
                            "SELECT * FROM Dates WHERE (((Dates.DateKey)=#1/1/2011#));",
                            "UPDATE Dates SET EventCount = 1 WHERE (((Dates.DateKey)=#1/1/2011#));",
                        }));
}

TEST_F(DayEventCountTest, AMissingDayGetsARowWithCountOne) {
  ASSERT_TRUE(database.IncrementEventCount(u"1/1/2011"));
  EXPECT_EQ(statements, (std::vector<std::string>{
                            "SELECT * FROM Dates WHERE (((Dates.DateKey)=#1/1/2011#));",
                            "INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) VALUES "
                            "('1/1/2011','','1','','');",
                        }));
  const auto rows = raw().rows("SELECT DateKey, DateColor, EventCount, DateNotes, DateText FROM Dates");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (SqliteFile::Row{"2011-01-01", "", "1", "", ""}));
}

TEST_F(DayEventCountTest, TwoIncrementsRaiseByTwo) {
  ASSERT_TRUE(database.IncrementEventCount(u"12/25/2011"));
  ASSERT_TRUE(database.IncrementEventCount(u"12/25/2011"));
  EXPECT_EQ(raw().value("SELECT EventCount FROM Dates WHERE DateKey = '2011-12-25'"), "2");
  EXPECT_EQ(raw().value("SELECT count(*) FROM Dates"), "1");
}

TEST_F(DayEventCountTest, EveryRowOfTheDayIsUpdated) {
  raw().execute("INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', 3), ('2011-01-01', 7)");
  ASSERT_TRUE(database.IncrementEventCount(u"1/1/2011"));
  // The first row's count, raised, goes into every row of the day.
  EXPECT_EQ(raw().value("SELECT group_concat(EventCount) FROM Dates"), "4,4");
}

TEST_F(DayEventCountTest, ANullCountIsReportedAtStatement120) {
  raw().execute("INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', NULL)");
  EXPECT_FALSE(database.IncrementEventCount(u"1/1/2011"));
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basDatabase.IncrementEventCount"});
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"120"});
  EXPECT_NE(harness.logText().find("Error Description: Invalid use of Null"), std::string::npos);
  EXPECT_EQ(raw().value("SELECT EventCount FROM Dates"), "NULL");
}

TEST_F(DayEventCountTest, TheLargestCountOverflowsAtStatement130) {
  raw().execute("INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', 2147483647)");
  EXPECT_FALSE(database.IncrementEventCount(u"1/1/2011"));
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"130"});
  EXPECT_NE(harness.logText().find("Error Description: Overflow"), std::string::npos);
  EXPECT_EQ(raw().value("SELECT EventCount FROM Dates"), "2147483647");
}

TEST_F(DayEventCountTest, AFailingInsertIsReportedAtStatement240) {
  raw().execute("CREATE TRIGGER fail BEFORE INSERT ON Dates BEGIN SELECT RAISE(ABORT, 'injected failure'); END;");
  EXPECT_FALSE(database.IncrementEventCount(u"1/1/2011"));
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basDatabase.IncrementEventCount"});
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"240"});
  EXPECT_NE(harness.logText().find("Error Description: injected failure"), std::string::npos);
  EXPECT_EQ(harness.presenter.messages.size(), 1u);
}

TEST_F(DayEventCountTest, WithoutAConnectionItReportsAtStatement20) {
  db::CalendarDatabase unopened(harness.reporter);
  EXPECT_FALSE(unopened.IncrementEventCount(u"1/1/2011"));
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"20"});
}

}  // namespace
}  // namespace dadarivo::testing
