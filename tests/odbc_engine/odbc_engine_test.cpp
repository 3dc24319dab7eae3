#include <gtest/gtest.h>

#include "data_access/connection_string.h"
#include "data_access/engine.h"
#include "errors/error_numbers.h"
#include "odbc_engine/odbc_engine.h"
#include "odbc_fixture.h"
#include "support/error_of.h"

namespace dadarivo::testing {
namespace {

namespace number = errors::number;

bool contains(const Text& text, TextView part) { return text.find(part) != Text::npos; }

TEST_F(OdbcCalendarTest, WritesAndReadsTheCalendarsValuesByTheirTypes) {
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

TEST_F(OdbcCalendarTest, IdentityIsTheLastAutonumberInserted) {
  EXPECT_EQ(firstValue(u"SELECT @@IDENTITY"), u"0");
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('first')");
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('second')");
  EXPECT_EQ(firstValue(u"SELECT @@IDENTITY"), u"2");
  // A link is no autonumber: the identity stays.
  connection.Execute(u"INSERT INTO EventDates (EventId, EventDate) VALUES ('2','1/1/2011')");
  EXPECT_EQ(firstValue(u"SELECT @@IDENTITY"), u"2");
  EXPECT_EQ(firstValue(u"SELECT EventName FROM Events WHERE EventID=2"), u"second");
}

TEST_F(OdbcCalendarTest, LongTextsAndTextsBeyondAsciiArriveWhole) {
  Text note;
  for (int i = 0; note.size() < 3000; ++i) note += u"Ostern \u00fcber \u20ac und \U0001F54A " + decimalText(i) + u' ';
  connection.Execute(
      u"INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) VALUES "
      u"('4/24/2011','White','0','','" +
      note + u"')");
  EXPECT_EQ(firstValue(u"SELECT DateText FROM Dates WHERE DateKey=#4/24/2011#"), note);
}

TEST_F(OdbcCalendarTest, TransactionsNest) {
  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('outer')");
  connection.BeginTrans();
  EXPECT_EQ(connection.TransactionLevel(), 2);
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('undone')");
  connection.RollbackTrans();
  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('kept')");
  connection.CommitTrans();
  connection.CommitTrans();
  EXPECT_EQ(connection.TransactionLevel(), 0);
  EXPECT_EQ(firstValue(u"SELECT count(*) FROM Events"), u"2");
  EXPECT_EQ(firstValue(u"SELECT count(*) FROM Events WHERE EventName='undone'"), u"0");

  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('gone')");
  connection.RollbackTrans();
  EXPECT_EQ(firstValue(u"SELECT count(*) FROM Events"), u"2");
}

TEST_F(OdbcCalendarTest, TablesAreDescribedFromTheDriversCatalog) {
  const auto session = db::OdbcEngine().open(db::ConnectionString::parse(connectionStringFor(file)));
  const auto links = session->describeTable(u"eventdates");
  ASSERT_TRUE(links.has_value());
  ASSERT_EQ(links->columns.size(), 2u);
  EXPECT_EQ(links->columns[0].name, u"EventId");
  EXPECT_EQ(links->columns[1].name, u"EventDate");
  EXPECT_EQ(links->columns[1].kind, db::ColumnKind::DateTime);
  EXPECT_FALSE(links->isView);

  const auto events = session->describeTable(u"Events");
  ASSERT_TRUE(events.has_value());
  EXPECT_TRUE(events->columns.front().isAutonumber);
  EXPECT_FALSE(session->describeTable(u"NoSuchTable").has_value());
  session->close();
}

TEST_F(OdbcCalendarTest, DriverFailuresCarryTheDriversStateNumberAndText) {
  const auto error = errorOf([&] { connection.Execute(u"UPDATE Dates SET DateColor='Red' WHERE Nonsense("); });
  EXPECT_EQ(error.number(), number::kDriverError);
  EXPECT_TRUE(contains(error.description(), u"The statement failed:")) << toUtf8(error.description());
  EXPECT_TRUE(contains(error.description(), u"SQLSTATE ")) << toUtf8(error.description());
  EXPECT_TRUE(contains(error.description(), u"driver error ")) << toUtf8(error.description());
  ASSERT_GE(connection.Errors().Count(), 1u);
  EXPECT_TRUE(contains(connection.Errors().Item(0).description(), u"SQLSTATE "));
  // The next failure replaces what the last one left.
  connection.Errors().Clear();
  EXPECT_EQ(connection.Errors().Count(), 0u);
}

TEST_F(OdbcCalendarTest, AStatementOnAFileLockedByAnotherConnectionFailsSoon) {
  db::Connection locker;
  locker.Open(connectionStringFor(file));
  locker.BeginTrans();
  locker.Execute(u"INSERT INTO Events (EventName) VALUES ('held')");
  const auto error = errorOf([&] { connection.Execute(u"INSERT INTO Events (EventName) VALUES ('waiting')"); });
  EXPECT_EQ(error.number(), number::kDriverError);
  EXPECT_TRUE(contains(error.description(), u"lock")) << toUtf8(error.description());
  locker.RollbackTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('after')");
  EXPECT_EQ(firstValue(u"SELECT count(*) FROM Events"), u"1");
}

TEST(OdbcEngine, OpeningFailsClearlyWithTheDriversOwnWords) {
  TempDir dir;
  struct Case {
    const char* name;
    Text connectionString;
    TextView expected;
  };
  const Case cases[] = {
      {"a driver that is not installed", u"Driver={No Such Driver};Dbq=x.mdb;Uid=admin;Pwd=",
       u"could not be opened through the ODBC driver 'No Such Driver'"},
      {"a folder instead of a file", connectionStringFor(dir.path()), u"could not be opened through the ODBC driver"},
  };
  for (const auto& c : cases) {
    db::Connection connection;
    const auto error = errorOf([&] { connection.Open(c.connectionString); });
    EXPECT_EQ(error.number(), number::kDriverError) << c.name;
    EXPECT_TRUE(contains(error.description(), c.expected)) << c.name << ": " << toUtf8(error.description());
    EXPECT_TRUE(contains(error.description(), u"SQLSTATE ")) << c.name << ": " << toUtf8(error.description());
    EXPECT_FALSE(connection.IsOpen()) << c.name;
    EXPECT_GE(connection.Errors().Count(), 1u) << c.name;
  }
}

TEST(OdbcEngine, TheAccessDriversNamesAreLeftToTheEngineBuiltForThem) {
  // Only where ODBC is the one engine does it take the Access driver too.
  static const db::OdbcEngine odbc;
  EXPECT_TRUE(odbc.servesDriver(u"SQLite3 ODBC Driver"));
  EXPECT_TRUE(odbc.servesDriver(u"Microsoft Access Driver (*.mdb)"));
  EXPECT_FALSE(odbc.servesDriver(u""));
}

}  // namespace
}  // namespace dadarivo::testing
