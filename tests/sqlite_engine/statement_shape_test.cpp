// Statements that differ only in their literals share one translation plan
// per connection; each must still get its own values, its own errors, and
// the column types the connection knows at the time.
#include <gtest/gtest.h>

#include "support/connection_fixture.h"
#include "data_access/recordset.h"

namespace dadarivo::testing {
namespace {

namespace number = errors::number;

using StatementShapeTest = ConnectionTest;

struct EventRow {
  const char* written;  // the values of one INSERT INTO Events
  const char* stored;   // EventName|AllDayEvent|StartTime|Notes as SQLite holds them
};

TEST_F(StatementShapeTest, EachStatementConvertsItsOwnLiterals) {
  const EventRow rows[] = {
      {"'It''s', 'Yes', '0:00 AM', ''", "It's|-1|00:00:00|"},
      {"'B', 'off', '7:05:09 pm', 'a ''quoted'' note'", "B|0|19:05:09|a 'quoted' note"},
      {"'\"C\"', '1', '23:15', '007'", "\"C\"|-1|23:15:00|007"},
  };
  for (const EventRow& row : rows) {
    connection.Execute(fromUtf8(std::string("INSERT INTO Events (EventName, AllDayEvent, StartTime, Notes) VALUES (") +
                                row.written + ")"));
  }
  const auto stored = raw().rows(
      "SELECT EventName || '|' || AllDayEvent || '|' || StartTime || '|' || Notes FROM Events ORDER BY EventID");
  ASSERT_EQ(stored.size(), std::size(rows));
  for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i][0], rows[i].stored) << rows[i].written;
}

struct LaterFailure {
  const char* statement;  // of the same shape as one that succeeded before it
  std::int32_t number;
  const char* description;
};

void PrintTo(const LaterFailure& f, std::ostream* out) { *out << f.statement; }

class LaterFailureTest : public StatementShapeTest, public ::testing::WithParamInterface<LaterFailure> {};

TEST_P(LaterFailureTest, FailsAsIfItWereTheFirst) {
  connection.Execute(u"INSERT INTO Dates (DateKey, EventCount) VALUES ('1/1/2011', '1')");
  db::Recordset day;
  day.Open(u"SELECT * FROM Dates WHERE (((Dates.DateKey)=#1/1/2011#));", connection);

  const auto error = errorOf([&] { connection.Execute(fromUtf8(GetParam().statement)); });
  EXPECT_EQ(error.number(), GetParam().number);
  EXPECT_EQ(toUtf8(error.description()), GetParam().description);
  EXPECT_EQ(raw().count("Dates"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LaterFailureTest,
    ::testing::Values(
        LaterFailure{"INSERT INTO Dates (DateKey, EventCount) VALUES ('tomorrow', '1')", number::kDataTypeMismatch,
                     "Data type mismatch in criteria expression."},
        LaterFailure{"INSERT INTO Dates (DateKey, EventCount) VALUES ('1/2/2011', '2147483648')",
                     number::kDataOverflow, "Numeric field overflow."},
        // The date is checked before the count is converted.
        LaterFailure{"SELECT * FROM Dates WHERE (((Dates.DateKey)=#2/30/2011#));", number::kSyntaxError,
                     "Syntax error in SQL statement: #2/30/2011# is not a valid date."},
        LaterFailure{"INSERT INTO Dates (DateKey, EventCount) VALUES ('2/30/2011', 'x')", number::kDataTypeMismatch,
                     "Data type mismatch in criteria expression."}));

// A repeated shape checks its dates where it uses them unless it converts a
// value: then the dates still come first, wherever they stand.
TEST_F(StatementShapeTest, ARepeatedUpdateChecksItsDatesBeforeItConvertsItsValues) {
  connection.Execute(u"UPDATE Dates SET EventCount = '1' WHERE DateKey = #1/1/2011#");
  const auto error =
      errorOf([&] { connection.Execute(u"UPDATE Dates SET EventCount = 'x' WHERE DateKey = #2/30/2011#"); });
  EXPECT_EQ(error.number(), number::kSyntaxError);
  EXPECT_EQ(toUtf8(error.description()), "Syntax error in SQL statement: #2/30/2011# is not a valid date.");
}

TEST_F(StatementShapeTest, ANumberAfterAComparisonIsBoundOnlyWhenItIsASmallWholeNumber) {
  raw().execute("INSERT INTO Events (EventID, EventName) VALUES (1, 'A'), (2, 'B')");
  const auto nameOf = [&](const char* id) {
    db::Recordset events;
    events.Open(fromUtf8(std::string("SELECT EventName FROM Events WHERE EventID = ") + id), connection);
    return events.IsEOF() ? Text(u"(none)") : events.Fields(0).value().toTextStrict();
  };
  EXPECT_EQ(nameOf("2"), u"B");
  EXPECT_EQ(nameOf("99999999999999999999"), u"(none)");
  EXPECT_EQ(nameOf("1.0"), u"A");
  EXPECT_EQ(nameOf("1"), u"A");
}

TEST_F(StatementShapeTest, ASignedValueKeepsItsOwnSign) {
  raw().execute("INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', 0)");
  for (const char* count : {"-3", "-4", "+5", "+6", "7"}) {
    connection.Execute(fromUtf8(std::string("UPDATE Dates SET EventCount = ") + count + " WHERE 1 = 1"));
    EXPECT_EQ(raw().number("SELECT EventCount FROM Dates"), std::stoll(count));
  }
}

TEST_F(StatementShapeTest, ATableDefinedAgainThroughTheConnectionGivesItsNewTypes) {
  connection.Execute(u"CREATE TABLE Notes (Written DATETIME)");
  connection.Execute(u"INSERT INTO Notes (Written) VALUES ('1/2/2011')");
  connection.Execute(u"DROP TABLE Notes");
  connection.Execute(u"CREATE TABLE Notes (Written TEXT(50))");
  connection.Execute(u"INSERT INTO Notes (Written) VALUES ('1/3/2011')");
  EXPECT_EQ(raw().value("SELECT Written FROM Notes"), "1/3/2011");
}

TEST_F(StatementShapeTest, ATableReadAgainAfterAnUnknownNameGivesItsNewTypes) {
  raw().execute("CREATE TABLE Notes (Written DATETIME)");
  connection.Execute(u"INSERT INTO Notes (Written) VALUES ('1/2/2011')");
  EXPECT_EQ(raw().value("SELECT Written FROM Notes"), "2011-01-02");

  // Another program defines the table again, with a column the connection
  // does not know yet: naming it makes the connection read the table anew.
  raw().execute("DROP TABLE Notes");
  raw().execute("CREATE TABLE Notes (Written TEXT(50), Extra TEXT(50))");
  connection.Execute(u"INSERT INTO Notes (Extra) VALUES ('x')");
  connection.Execute(u"INSERT INTO Notes (Written) VALUES ('1/3/2011')");
  EXPECT_EQ(raw().value("SELECT Written FROM Notes WHERE Extra IS NULL"), "1/3/2011");
}

}  // namespace
}  // namespace dadarivo::testing

namespace dadarivo::testing {
namespace {

std::vector<Text> columnsOf(db::Connection& connection, const Text& query) {
  db::Recordset recordset;
  recordset.Open(query, connection);
  std::vector<Text> names;
  for (std::size_t i = 0; i < recordset.FieldCount(); ++i) names.push_back(recordset.Fields(i).name());
  return names;
}

TEST_F(StatementShapeTest, AQueryShowsTheColumnsOfATableDefinedAgain) {
  raw().execute("CREATE TABLE Notes (Written DATETIME)");
  raw().execute("INSERT INTO Notes VALUES ('2011-01-02')");
  EXPECT_EQ(columnsOf(connection, u"SELECT * FROM Notes"), std::vector<Text>{u"Written"});

  raw().execute("DROP TABLE Notes");
  raw().execute("CREATE TABLE Notes (Said TEXT(50), Written TEXT(50))");
  raw().execute("INSERT INTO Notes VALUES ('x', '2011-01-02')");
  // SQLite prepares the statement anew when it next runs it; the names and
  // types must be those of that preparation, already on this first run.
  db::Recordset notes;
  notes.Open(u"SELECT * FROM Notes", connection);
  ASSERT_EQ(notes.FieldCount(), 2u);
  EXPECT_EQ(notes.Fields(0).name(), u"Said");
  EXPECT_EQ(notes.Fields(u"Said").value().toTextStrict(), u"x");
  // Written is a text column now: its value is no longer a date.
  EXPECT_EQ(std::get<Text>(notes.Fields(u"Written").value().data()), u"2011-01-02");
  EXPECT_EQ(columnsOf(connection, u"SELECT * FROM Notes"), (std::vector<Text>{u"Said", u"Written"}));
}

}  // namespace
}  // namespace dadarivo::testing
