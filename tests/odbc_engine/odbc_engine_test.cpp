#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
  EXPECT_TRUE(contains(error.description(), u"The statement failed:")) << ToUtf8(error.description());
  EXPECT_TRUE(contains(error.description(), u"SQLSTATE ")) << ToUtf8(error.description());
  EXPECT_TRUE(contains(error.description(), u"driver error ")) << ToUtf8(error.description());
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
  EXPECT_TRUE(contains(error.description(), u"lock")) << ToUtf8(error.description());
  locker.RollbackTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('after')");
  EXPECT_EQ(firstValue(u"SELECT count(*) FROM Events"), u"1");
}

// What the file system can tell is told before any driver sees the name,
// in the program's words; the rest in the driver's, with its SQLSTATE.
TEST(OdbcEngine, OpeningFailsClearly) {
  TempDir dir;
  {
    std::ofstream letter(dir / "letter.mdb");
    letter << "This is a letter, not a calendar.\n";
  }
  struct Case {
    const char* name;
    Text connectionString;
    TextView expected;
    bool driversWords;
  };
  const Case cases[] = {
      {"a driver that is not installed", connectionStringFor(dir / "letter.mdb", u"No Such Driver"),
       u"could not be opened through the ODBC driver 'No Such Driver'", true},
      {"a file that is no database", connectionStringFor(dir / "letter.mdb"), u"file is not a database", true},
      {"a folder instead of a file", connectionStringFor(dir.path()), u"' is a folder, not a database file.", false},
      {"a missing file", connectionStringFor(dir / "missing.mdb"), u"Could not find file '", false},
  };
  for (const auto& c : cases) {
    db::Connection connection;
    const auto error = errorOf([&] { connection.Open(c.connectionString); });
    EXPECT_EQ(error.number(), number::kDriverError) << c.name;
    EXPECT_TRUE(contains(error.description(), c.expected)) << c.name << ": " << ToUtf8(error.description());
    EXPECT_EQ(contains(error.description(), u"SQLSTATE "), c.driversWords)
        << c.name << ": " << ToUtf8(error.description());
    EXPECT_FALSE(connection.IsOpen()) << c.name;
    EXPECT_GE(connection.Errors().Count(), 1u) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.mdb"));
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
