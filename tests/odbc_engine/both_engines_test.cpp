// What the program's statements mean is the same through either engine:
// the embedded SQLite engine and the SQLite3 ODBC driver.
#include <gtest/gtest.h>

#include "errors/error_numbers.h"
#include "odbc_fixture.h"
#include "support/error_of.h"

namespace dadarivo::testing {
namespace {

namespace number = errors::number;

TEST_P(BothEnginesTest, WritesAndReadsTheCalendarsValuesByTheirTypes) {
  connection.Execute(
      u"INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) VALUES "
      u"('3/13/2011','Purple','0','','Lent''s first Sunday')");
  connection.Execute(
      u"INSERT INTO Events (EventName, AllDayEvent, StartTime, EndTime, EventColor, EventIcon, Notes, Recurring) "
      u"VALUES ('1st Sunday in Lent','1','0:00 AM','11:59 PM','','','','0')");

  db::Recordset day;
  day.Open(u"SELECT * FROM Dates WHERE (((Dates.DateKey)=#3/13/2011#));", connection);
  ASSERT_FALSE(day.IsEOF());
  EXPECT_EQ(day.Fields(u"DateKey").value().appendedToEmptyText(), u"3/13/2011");
  EXPECT_EQ(day.Fields(u"DateColor").value().appendedToEmptyText(), u"Purple");
  EXPECT_EQ(day.Fields(u"EventCount").value().toLongStrict(), 0);
  EXPECT_EQ(day.Fields(u"DateText").value().appendedToEmptyText(), u"Lent's first Sunday");
  day.Close();

  db::Recordset event;
  event.Open(u"SELECT * FROM Events WHERE EventID=1", connection);
  ASSERT_FALSE(event.IsEOF());
  EXPECT_EQ(event.Fields(u"AllDayEvent").value().appendedToEmptyText(), u"True");
  EXPECT_EQ(event.Fields(u"Recurring").value().appendedToEmptyText(), u"False");
  EXPECT_EQ(event.Fields(u"StartTime").value().appendedToEmptyText(), u"12:00:00 AM");
  EXPECT_EQ(event.Fields(u"EndTime").value().appendedToEmptyText(), u"11:59:00 PM");
  EXPECT_EQ(event.Fields(u"EventColor").value().appendedToEmptyText(), u"");
}

TEST_P(BothEnginesTest, IdentityIsTheLastAutonumberOfThisConnection) {
  EXPECT_EQ(firstValue(u"SELECT @@IDENTITY"), u"0");  // before any autonumber insert
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('first')");
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('second')");
  EXPECT_EQ(firstValue(u"SELECT @@IDENTITY"), u"2");
  // Inserts into tables without an autonumber leave it alone.
  connection.Execute(u"INSERT INTO EventDates (EventId, EventDate) VALUES ('2','1/1/2011')");
  connection.Execute(u"INSERT INTO Dates (DateKey, EventCount) VALUES ('1/1/2011','1')");
  EXPECT_EQ(firstValue(u"SELECT @@IDENTITY"), u"2");
  EXPECT_EQ(firstValue(u"SELECT EventName FROM Events WHERE EventID=2"), u"second");

  // So do the inserts of another program.
  db::Connection other;
  openOther(other);
  other.Execute(u"INSERT INTO Events (EventName) VALUES ('third')");
  other.Close();
  EXPECT_EQ(firstValue(u"SELECT @@IDENTITY"), u"2");
}

TEST_P(BothEnginesTest, AnInsertTheFileMakesTheDatabaseSkipIsAnError) {
  connection.Execute(u"CREATE TABLE Names (Name TEXT(50) UNIQUE ON CONFLICT IGNORE)");
  connection.Execute(u"INSERT INTO Names (Name) VALUES ('Easter')");
  const auto error = errorOf([&] { connection.Execute(u"INSERT INTO Names (Name) VALUES ('Easter')"); });
  EXPECT_EQ(error.number(), number::kDriverError);
  EXPECT_TRUE(error.description().starts_with(u"The row was not inserted into the table 'Names'."))
      << ToUtf8(error.description());
  EXPECT_EQ(firstValue(u"SELECT count(*) FROM Names"), u"1");
}

TEST_P(BothEnginesTest, LongTextsAndTextsBeyondAsciiArriveWhole) {
  Text note;
  for (int i = 0; note.size() < 3000; ++i) note += u"Ostern \u00fcber \u20ac und \U0001F54A " + DecimalText(i) + u' ';
  connection.Execute(
      u"INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) VALUES "
      u"('4/24/2011','White','0','','" +
      note + u"')");
  EXPECT_EQ(firstValue(u"SELECT DateText FROM Dates WHERE DateKey=#4/24/2011#"), note);
}

TEST_P(BothEnginesTest, TransactionsNest) {
  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('outer')");
  connection.BeginTrans();
  EXPECT_EQ(connection.TransactionLevel(), 2);
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('undone')");
  connection.RollbackTrans();
  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('kept')");
  connection.CommitTrans();
  EXPECT_EQ(connection.TransactionLevel(), 1);
  connection.CommitTrans();
  EXPECT_EQ(connection.TransactionLevel(), 0);
  EXPECT_EQ(firstValue(u"SELECT group_concat(EventName) FROM Events"), u"outer,kept");

  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('gone')");
  connection.RollbackTrans();
  EXPECT_EQ(firstValue(u"SELECT count(*) FROM Events"), u"2");
}

// The outermost level takes the write lock at once: a second writer learns
// at its start that the file is taken, not half-way through its work.
TEST_P(BothEnginesTest, ATransactionHoldsTheWriteLockFromItsStart) {
  db::Connection other;
  openOther(other);
  connection.BeginTrans();
  const auto error = errorOf([&] { other.BeginTrans(); });
  EXPECT_EQ(error.number(), number::kDriverError);
  EXPECT_EQ(other.TransactionLevel(), 0);
  connection.CommitTrans();
  other.BeginTrans();
  other.Execute(u"INSERT INTO Events (EventName) VALUES ('after')");
  other.CommitTrans();
  EXPECT_EQ(firstValue(u"SELECT count(*) FROM Events"), u"1");
}

TEST_P(BothEnginesTest, ATableDefinedAgainThroughTheConnectionGivesItsNewTypes) {
  connection.Execute(u"CREATE TABLE Notes (Written DATETIME)");
  connection.Execute(u"INSERT INTO Notes (Written) VALUES ('1/2/2011')");
  connection.Execute(u"DROP TABLE Notes");
  connection.Execute(u"CREATE TABLE Notes (Written TEXT(50))");
  connection.Execute(u"INSERT INTO Notes (Written) VALUES ('1/3/2011')");
  EXPECT_EQ(firstValue(u"SELECT Written FROM Notes"), u"1/3/2011");
  EXPECT_EQ(firstValue(u"SELECT typeof(Written) FROM Notes"), u"text");
}

TEST_P(BothEnginesTest, ATableReadAgainAfterAnUnknownNameGivesItsNewTypes) {
  connection.Execute(u"CREATE TABLE Notes (Written DATETIME)");
  connection.Execute(u"INSERT INTO Notes (Written) VALUES ('1/2/2011')");
  EXPECT_EQ(firstValue(u"SELECT Written || '' FROM Notes"), u"2011-01-02");

  // Another program defines the table again, with a column the connection
  // does not know yet: naming it makes the connection read the table anew.
  db::Connection other;
  openOther(other);
  other.Execute(u"DROP TABLE Notes");
  other.Execute(u"CREATE TABLE Notes (Written TEXT(50), Extra TEXT(50))");
  other.Close();
  connection.Execute(u"INSERT INTO Notes (Extra) VALUES ('x')");
  connection.Execute(u"INSERT INTO Notes (Written) VALUES ('1/3/2011')");
  EXPECT_EQ(firstValue(u"SELECT Written FROM Notes WHERE Extra IS NULL"), u"1/3/2011");
}

INSTANTIATE_TEST_SUITE_P(Drivers, BothEnginesTest, ::testing::ValuesIn(driversOfBothEngines()), driverTestName);

}  // namespace
}  // namespace dadarivo::testing
