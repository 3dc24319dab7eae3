#include <gtest/gtest.h>

#include "support/connection_fixture.h"
#include "data_access/recordset.h"

namespace dadarivo::testing {
namespace {

namespace number = errors::number;

using AccessDialectTest = ConnectionTest;

TEST_F(AccessDialectTest, ADateLiteralMatchesTheStoredDay) {
  raw().execute("INSERT INTO Dates (DateKey, DateColor) VALUES ('2011-03-13', 'Purple'), ('2011-03-14', 'Green')");
  db::Recordset dates;
  dates.Open(u"SELECT * FROM Dates WHERE (((Dates.DateKey)=#3/13/2011#));", connection);
  ASSERT_FALSE(dates.IsEOF());
  EXPECT_EQ(dates.Fields(u"DateColor").value().toTextStrict(), u"Purple");
  dates.MoveNext();
  EXPECT_TRUE(dates.IsEOF());
}

TEST_F(AccessDialectTest, DateLiteralsWithATimeAndInIsoFormAreUnderstood) {
  raw().execute("INSERT INTO Events (EventID, StartTime) VALUES (1, '2011-04-24 10:30:00'), (2, '2011-04-24')");
  db::Recordset events;
  events.Open(u"SELECT EventID FROM Events WHERE StartTime = #4/24/2011 10:30 AM# OR StartTime = #2011-04-24#",
              connection);
  int found = 0;
  for (; !events.IsEOF(); events.MoveNext()) ++found;
  EXPECT_EQ(found, 2);
}

struct Conversion {
  const char* table;
  const char* column;
  const char* written;  // the value as the statement writes it
  const char* stored;   // as SQLite holds it
  const char* storedType;
};

void PrintTo(const Conversion& c, std::ostream* out) { *out << c.table << "." << c.column << " = " << c.written; }

class ConversionTest : public ConnectionTest, public ::testing::WithParamInterface<Conversion> {};

TEST_P(ConversionTest, InsertStoresTheColumnsType) {
  const Conversion& c = GetParam();
  connection.Execute(
      FromUtf8(std::string("INSERT INTO ") + c.table + " (" + c.column + ") VALUES (" + c.written + ");"));
  const std::string from = std::string(" FROM ") + c.table;
  EXPECT_EQ(raw().value("SELECT " + std::string(c.column) + from), c.stored);
  EXPECT_EQ(raw().value("SELECT typeof(" + std::string(c.column) + ")" + from), c.storedType);
}

TEST_P(ConversionTest, UpdateStoresTheColumnsType) {
  const Conversion& c = GetParam();
  raw().execute(std::string("INSERT INTO ") + c.table + " DEFAULT VALUES");
  connection.Execute(
      FromUtf8(std::string("UPDATE ") + c.table + " SET " + c.column + " = " + c.written + " WHERE 1 = 1"));
  EXPECT_EQ(raw().value(std::string("SELECT ") + c.column + " FROM " + c.table), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ConversionTest,
    ::testing::Values(Conversion{"Dates", "DateKey", "'1/1/2011'", "2011-01-01", "text"},
                      Conversion{"Dates", "DateKey", "'12/31/2011'", "2011-12-31", "text"},
                      Conversion{"Dates", "DateKey", "'2/29/2012'", "2012-02-29", "text"},
                      Conversion{"Dates", "DateKey", "#3/13/2011#", "2011-03-13", "text"},
                      Conversion{"Events", "StartTime", "'0:00 AM'", "00:00:00", "text"},
                      Conversion{"Events", "StartTime", "'12:00 AM'", "00:00:00", "text"},
                      Conversion{"Events", "StartTime", "'12:30 AM'", "00:30:00", "text"},
                      Conversion{"Events", "StartTime", "'12:00 PM'", "12:00:00", "text"},
                      Conversion{"Events", "EndTime", "'11:59 PM'", "23:59:00", "text"},
                      Conversion{"Events", "EndTime", "'7:05:09 pm'", "19:05:09", "text"},
                      Conversion{"Events", "EndTime", "'23:15'", "23:15:00", "text"},
                      Conversion{"Events", "StartTime", "'4/24/2011 10:30 AM'", "2011-04-24 10:30:00", "text"},
                      Conversion{"Events", "AllDayEvent", "'1'", "-1", "integer"},
                      Conversion{"Events", "AllDayEvent", "'-1'", "-1", "integer"},
                      Conversion{"Events", "AllDayEvent", "'True'", "-1", "integer"},
                      Conversion{"Events", "AllDayEvent", "'yes'", "-1", "integer"},
                      Conversion{"Events", "AllDayEvent", "'On'", "-1", "integer"},
                      Conversion{"Events", "AllDayEvent", "True", "-1", "integer"},
                      Conversion{"Events", "Recurring", "'0'", "0", "integer"},
                      Conversion{"Events", "Recurring", "'FALSE'", "0", "integer"},
                      Conversion{"Events", "Recurring", "'No'", "0", "integer"},
                      Conversion{"Events", "Recurring", "'off'", "0", "integer"},
                      Conversion{"Events", "Recurring", "0", "0", "integer"},
                      Conversion{"Dates", "EventCount", "'1'", "1", "integer"},
                      Conversion{"Dates", "EventCount", "'-5'", "-5", "integer"},
                      Conversion{"Dates", "EventCount", "'+7'", "7", "integer"},
                      Conversion{"Dates", "EventCount", "42", "42", "integer"},
                      Conversion{"Dates", "EventCount", "-3", "-3", "integer"},
                      Conversion{"Dates", "EventCount", "'2147483647'", "2147483647", "integer"},
                      Conversion{"Dates", "EventCount", "'-2147483648'", "-2147483648", "integer"},
                      Conversion{"Dates", "EventCount", "NULL", "NULL", "null"},
                      Conversion{"EventDates", "EventId", "'17'", "17", "integer"},
                      Conversion{"Events", "EventName", "'It''s'", "It's", "text"},
                      Conversion{"Events", "EventName", "\"Say \"\"Amen\"\"\"", "Say \"Amen\"", "text"},
                      Conversion{"Events", "EventName", "''", "", "text"},
                      Conversion{"Events", "EventName", "'007'", "007", "text"},
                      Conversion{"Dates", "DateText", "'1.50'", "1.50", "text"},
                      Conversion{"Dates", "DateColor", "12", "12", "text"}));

struct Mismatch {
  const char* table;
  const char* column;
  const char* written;
  std::int32_t number;
};

void PrintTo(const Mismatch& m, std::ostream* out) { *out << m.table << "." << m.column << " = " << m.written; }

class MismatchTest : public ConnectionTest, public ::testing::WithParamInterface<Mismatch> {};

TEST_P(MismatchTest, IsRefusedAndNothingIsStored) {
  const Mismatch& m = GetParam();
  const auto error = errorOf([&] {
    connection.Execute(
        FromUtf8(std::string("INSERT INTO ") + m.table + " (" + m.column + ") VALUES (" + m.written + ")"));
  });
  EXPECT_EQ(error.number(), m.number) << ToUtf8(error.description());
  if (m.number == number::kDataTypeMismatch) {
    EXPECT_EQ(error.description(), u"Data type mismatch in criteria expression.");
  }
  EXPECT_EQ(raw().value(std::string("SELECT count(*) FROM ") + m.table), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Values, MismatchTest,
    ::testing::Values(Mismatch{"Dates", "DateKey", "''", number::kDataTypeMismatch},
                      Mismatch{"Dates", "DateKey", "'2/29/2011'", number::kDataTypeMismatch},
                      Mismatch{"Dates", "DateKey", "'13/1/2011'", number::kDataTypeMismatch},
                      Mismatch{"Dates", "DateKey", "'1/1/11'", number::kDataTypeMismatch},
                      Mismatch{"Dates", "DateKey", "'tomorrow'", number::kDataTypeMismatch},
                      Mismatch{"Dates", "DateKey", "5", number::kDataTypeMismatch},
                      Mismatch{"Events", "StartTime", "'13:00 PM'", number::kDataTypeMismatch},
                      Mismatch{"Events", "StartTime", "'9:60 AM'", number::kDataTypeMismatch},
                      Mismatch{"Events", "StartTime", "'24:00'", number::kDataTypeMismatch},
                      Mismatch{"Events", "StartTime", "'1/1/2011x10:00'", number::kDataTypeMismatch},
                      Mismatch{"Events", "AllDayEvent", "''", number::kDataTypeMismatch},
                      Mismatch{"Events", "AllDayEvent", "'2'", number::kDataTypeMismatch},
                      Mismatch{"Events", "AllDayEvent", "'maybe'", number::kDataTypeMismatch},
                      Mismatch{"Events", "AllDayEvent", "#1/1/2011#", number::kDataTypeMismatch},
                      Mismatch{"Dates", "EventCount", "''", number::kDataTypeMismatch},
                      Mismatch{"Dates", "EventCount", "'1.5'", number::kDataTypeMismatch},
                      Mismatch{"Dates", "EventCount", "'ten'", number::kDataTypeMismatch},
                      Mismatch{"Dates", "EventCount", "1.5", number::kDataTypeMismatch},
                      Mismatch{"Dates", "EventCount", "'2147483648'", number::kDataOverflow},
                      Mismatch{"Dates", "EventCount", "'-2147483649'", number::kDataOverflow},
                      Mismatch{"Dates", "EventCount", "'99999999999999999999999'", number::kDataOverflow},
                      Mismatch{"Dates", "DateColor", "'123456789012345678901234567890123456789012345678901'",
                               number::kDataOverflow}));

TEST_F(AccessDialectTest, ATextIsMeasuredInUtf16Units) {
  // EventName is TEXT(255): 255 units fit, 256 do not, and a character
  // outside the basic plane takes two.
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('" + Text(255, u'x') + u"')");
  const Text twoUnits = u"\U0001F54A";
  const auto error = errorOf(
      [&] { connection.Execute(u"INSERT INTO Events (EventName) VALUES ('" + Text(254, u'x') + twoUnits + u"')"); });
  EXPECT_EQ(error.number(), number::kDataOverflow);
  EXPECT_EQ(error.description(), u"The field 'EventName' is too small for the value (at most 255 characters).");
  EXPECT_EQ(raw().value("SELECT count(*) FROM Events"), "1");
}

TEST_F(AccessDialectTest, ALongNoteIsKeptWhole) {
  const Text note = Text(653, u'n') + u" \u00e9\u4e2d";
  connection.Execute(u"INSERT INTO Dates (DateKey, DateText) VALUES ('1/1/2011','" + note + u"')");
  db::Recordset dates;
  dates.Open(u"SELECT DateText FROM Dates", connection);
  EXPECT_EQ(dates.Fields(0).value().toTextStrict(), note);
}

TEST_F(AccessDialectTest, IdentityIsNamedWithoutRegardToCaseAndUsableInStatements) {
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('A')");
  db::Recordset recordset;
  recordset.Open(u"select @@identity;", connection);
  EXPECT_EQ(recordset.FieldCount(), 1u);
  EXPECT_EQ(recordset.Fields(0).value(), db::Value::integer(1));
  recordset.MoveNext();
  EXPECT_TRUE(recordset.IsEOF());

  connection.Execute(u"INSERT INTO EventDates (EventId, EventDate) VALUES (@@IDENTITY, #1/1/2011#)");
  EXPECT_EQ(raw().value("SELECT EventId FROM EventDates"), "1");
}

TEST_F(AccessDialectTest, NamesMatchWithoutRegardToCase) {
  connection.Execute(u"insert into EVENTS (eventname, ALLDAYEVENT, starttime) values ('x', 'TRUE', '1:00 pm')");
  db::Recordset events;
  events.Open(u"SELECT * FROM events WHERE (((EVENTS.eventid)=1));", connection);
  EXPECT_EQ(events.Fields(u"EVENTNAME").value().toTextStrict(), u"x");
  EXPECT_EQ(events.Fields(u"AllDayEvent").value().toTextStrict(), u"True");
  EXPECT_EQ(events.Fields(u"startTIME").value().toTextStrict(), u"1:00:00 PM");
}

TEST_F(AccessDialectTest, TrueAndFalseAreTheStoredYesNoValues) {
  raw().execute("INSERT INTO Events (EventName, AllDayEvent) VALUES ('yes', -1), ('no', 0)");
  db::Recordset events;
  events.Open(u"SELECT EventName FROM Events WHERE AllDayEvent = True", connection);
  EXPECT_EQ(events.Fields(0).value().toTextStrict(), u"yes");
  events.Close();
  events.Open(u"SELECT EventName FROM Events WHERE AllDayEvent = False", connection);
  EXPECT_EQ(events.Fields(0).value().toTextStrict(), u"no");
}

TEST_F(AccessDialectTest, AnApostropheInsideATextIsDoubled) {
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('Mother''s Day')");
  db::Recordset events;
  events.Open(u"SELECT EventID FROM Events WHERE EventName = 'Mother''s Day'", connection);
  EXPECT_FALSE(events.IsEOF());
}

TEST_F(AccessDialectTest, ExpressionsAreLeftToSqlite) {
  raw().execute("INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-01', 4)");
  connection.Execute(u"UPDATE Dates SET EventCount = EventCount + 1, DateColor = 'Red' WHERE DateKey = #1/1/2011#");
  EXPECT_EQ(raw().value("SELECT EventCount || DateColor FROM Dates"), "5Red");
}

struct SyntaxCase {
  const char* statement;
  const char* detail;  // what the description says after the common start
};

void PrintTo(const SyntaxCase& c, std::ostream* out) { *out << c.statement; }

class SyntaxErrorTest : public ConnectionTest, public ::testing::WithParamInterface<SyntaxCase> {};

TEST_P(SyntaxErrorTest, IsAClearSyntaxError) {
  const auto error = errorOf([&] { connection.Execute(FromUtf8(GetParam().statement)); });
  EXPECT_EQ(error.number(), number::kSyntaxError);
  EXPECT_EQ(ToUtf8(error.description()), std::string("Syntax error in SQL statement: ") + GetParam().detail);
  EXPECT_EQ(connection.Errors().Count(), 1u);
  EXPECT_EQ(connection.Errors().Item(0).description(), error.description());
}

INSTANTIATE_TEST_SUITE_P(
    Statements, SyntaxErrorTest,
    ::testing::Values(
        SyntaxCase{"SELECT * FROM Events WHERE EventName = 'open", "a quoted text is not closed."},
        SyntaxCase{"SELECT * FROM Dates WHERE DateKey = #1/1/2011", "a date literal (#...#) is not closed."},
        SyntaxCase{"SELECT * FROM Dates WHERE DateKey = #2/30/2011#", "#2/30/2011# is not a valid date."},
        SyntaxCase{"SELECT * FROM Dates WHERE DateKey = #soon#", "#soon# is not a valid date."},
        SyntaxCase{"INSERT INTO Nowhere (A) VALUES ('1')", "the table 'Nowhere' does not exist."},
        SyntaxCase{"INSERT INTO Events (Colour) VALUES ('1')", "the table 'Events' has no column 'Colour'."},
        SyntaxCase{"UPDATE Events SET Colour = 'Red'", "the table 'Events' has no column 'Colour'."},
        SyntaxCase{"UPDATE Nowhere SET A = 1", "the table 'Nowhere' does not exist."},
        SyntaxCase{"SELECT * FROM Nowhere", "no such table: Nowhere."},
        SyntaxCase{"SELEKT * FROM Events", "near \"SELEKT\": syntax error."},
        SyntaxCase{"SELECT * FROM Events; DELETE FROM Events", "characters found after the end of the statement."},
        SyntaxCase{"SELECT * FROM Events WHERE EventID = ?", "the character '?' is not understood here."},
        SyntaxCase{"SELECT @@ROWCOUNT", "'@@ROWCOUNT' is not known."},
        SyntaxCase{"SELECT EventName & 'x' FROM Events", "the operator '&' is not supported."},
        SyntaxCase{"SELECT * FROM Events WHERE EventName LIKE 'E*'", "LIKE is not supported."},
        SyntaxCase{"BEGIN TRANSACTION", "transactions are begun and ended through the connection, not with BEGIN."},
        SyntaxCase{" ; ", "the statement is empty."}));

TEST_F(AccessDialectTest, ATriggersRaiseIsADriverErrorCarryingItsMessage) {
  raw().execute(
      "CREATE TRIGGER fail BEFORE INSERT ON EventDates WHEN NEW.EventDate = '2011-04-24' "
      "BEGIN SELECT RAISE(ABORT, 'injected failure'); END;");
  connection.Execute(u"INSERT INTO EventDates (EventId, EventDate) VALUES ('1','4/23/2011')");
  const auto error =
      errorOf([&] { connection.Execute(u"INSERT INTO EventDates (EventId, EventDate) VALUES ('1','4/24/2011')"); });
  EXPECT_EQ(error.number(), number::kDriverError);
  EXPECT_EQ(error.description(), u"injected failure");
  EXPECT_EQ(raw().value("SELECT count(*) FROM EventDates"), "1");
}

TEST_F(AccessDialectTest, TheSameStatementWithOtherLiteralsRunsManyTimes) {
  connection.BeginTrans();
  for (int day = 1; day <= 31; ++day) {
    const Text key = u"1/" + DecimalText(day) + u"/2011";
    connection.Execute(u"INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) VALUES ('" + key +
                       u"','White','" + DecimalText(day) + u"','','Note " + DecimalText(day) + u"');");
    db::Recordset day_row;
    day_row.Open(u"SELECT * FROM Dates WHERE (((Dates.DateKey)=#" + key + u"#));", connection);
    EXPECT_EQ(day_row.Fields(u"EventCount").value(), db::Value::integer(day));
  }
  connection.CommitTrans();
  EXPECT_EQ(raw().value("SELECT sum(EventCount) FROM Dates"), "496");
  EXPECT_EQ(raw().value("SELECT DateText FROM Dates WHERE DateKey = '2011-01-31'"), "Note 31");
}

TEST_F(AccessDialectTest, AColumnAddedByAnotherProgramIsFound) {
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('A')");
  raw().execute("ALTER TABLE Events ADD COLUMN Priority LONG");
  connection.Execute(u"INSERT INTO Events (EventName, Priority) VALUES ('B', '3')");
  EXPECT_EQ(raw().value("SELECT typeof(Priority) || Priority FROM Events WHERE EventName = 'B'"), "integer3");
}

}  // namespace
}  // namespace dadarivo::testing
