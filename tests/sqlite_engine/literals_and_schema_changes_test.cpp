// Literals as values (their dates checked first, their signs, numbers
// compared), and tables whose definition changes under a connection.
#include <gtest/gtest.h>

#include "support/connection_fixture.h"
#include "data_access/recordset.h"

namespace dadarivo::testing {
namespace {

namespace number = errors::number;

using LiteralsAndSchemaTest = ConnectionTest;

// The dates of a statement are checked before any value is converted,
// wherever they stand.
TEST_F(LiteralsAndSchemaTest, AnUpdateChecksItsDatesBeforeItConvertsItsValues) {
  connection.Execute(u"UPDATE Dates SET EventCount = '1' WHERE DateKey = #1/1/2011#");
  const auto error =
      errorOf([&] { connection.Execute(u"UPDATE Dates SET EventCount = 'x' WHERE DateKey = #2/30/2011#"); });
  EXPECT_EQ(error.number(), number::kSyntaxError);
  EXPECT_EQ(ToUtf8(error.description()), "Syntax error in SQL statement: #2/30/2011# is not a valid date.");
}

TEST_F(LiteralsAndSchemaTest, ANumberAfterAComparisonIsBoundOnlyWhenItIsASmallWholeNumber) {
  raw().execute("INSERT INTO Events (EventID, EventName) VALUES (1, 'A'), (2, 'B')");
  const auto nameOf = [&](const char* id) {
    db::Recordset events;
    events.Open(FromUtf8(std::string("SELECT EventName FROM Events WHERE EventID = ") + id), connection);
    return events.IsEOF() ? Text(u"(none)") : events.Fields(0).value().toTextStrict();
  };
  EXPECT_EQ(nameOf("2"), u"B");
  EXPECT_EQ(nameOf("99999999999999999999"), u"(none)");
  EXPECT_EQ(nameOf("1.0"), u"A");
  EXPECT_EQ(nameOf("1"), u"A");
}

TEST_F(LiteralsAndSchemaTest, ASignedValueKeepsItsOwnSign) {
  raw().execute("INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', 0)");
  for (const char* count : {"-3", "-4", "+5", "+6", "7"}) {
    connection.Execute(FromUtf8(std::string("UPDATE Dates SET EventCount = ") + count + " WHERE 1 = 1"));
    EXPECT_EQ(raw().number("SELECT EventCount FROM Dates"), std::stoll(count));
  }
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

TEST_F(LiteralsAndSchemaTest, AQueryShowsTheColumnsOfATableDefinedAgain) {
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
