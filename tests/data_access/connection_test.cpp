#include <gtest/gtest.h>

#include <vector>

#include "support/connection_fixture.h"
#include "data_access/recordset.h"

namespace dadarivo::testing {
namespace {

namespace number = errors::number;

TEST_F(ConnectionTest, RollingBackTheOuterLevelUndoesEverything) {
  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('a')");
  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('b')");
  connection.CommitTrans();
  connection.RollbackTrans();
  EXPECT_EQ(raw().value("SELECT count(*) FROM Events"), "0");
}

TEST_F(ConnectionTest, EndingATransactionThatIsNotThereIsAnError) {
  for (const auto& end : {+[](db::Connection& c) { c.CommitTrans(); }, +[](db::Connection& c) { c.RollbackTrans(); }}) {
    const auto error = errorOf([&] { end(connection); });
    EXPECT_EQ(error.number(), number::kIllegalOperation);
    EXPECT_EQ(error.description(), u"No transaction is active.");
  }
}

TEST_F(ConnectionTest, WritesInsideATransactionAreInvisibleUntilCommitted) {
  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('a')");
  EXPECT_EQ(raw().value("SELECT count(*) FROM Events"), "0");
  connection.CommitTrans();
  EXPECT_EQ(raw().value("SELECT count(*) FROM Events"), "1");
}

TEST_F(ConnectionTest, ReleasingAConnectionRollsBackItsUnfinishedTransaction) {
  auto doomed = std::make_unique<db::Connection>();
  doomed->Open(db::CalendarDatabase::BuildConnectionString(FromUtf8(file.string())));
  doomed->BeginTrans();
  doomed->BeginTrans();
  doomed->Execute(u"INSERT INTO Events (EventName) VALUES ('lost')");
  doomed.reset();
  EXPECT_EQ(raw().value("SELECT count(*) FROM Events"), "0");
  raw().execute("INSERT INTO Events (EventName) VALUES ('the file is free')");
}

TEST_F(ConnectionTest, ClosingRollsBackAnUnfinishedTransaction) {
  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('lost')");
  connection.Close();
  EXPECT_EQ(connection.TransactionLevel(), 0);
  EXPECT_EQ(raw().value("SELECT count(*) FROM Events"), "0");
}

TEST_F(ConnectionTest, ATransactionTheDatabaseGaveUpResetsTheLevel) {
  connection.Execute(u"PRAGMA max_page_count = " +
                     FromUtf8(raw().value("PRAGMA page_count")));  // the file may not grow
  connection.BeginTrans();
  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('small')");
  const auto error =
      errorOf([&] { connection.Execute(u"INSERT INTO Dates (DateText) VALUES ('" + Text(20000, u'x') + u"')"); });
  EXPECT_EQ(error.number(), number::kDriverError);
  // Separate sentences: what happened to which file, then what it undid.
  EXPECT_TRUE(error.description().starts_with(u"Could not write to '")) << ToUtf8(error.description());
  EXPECT_TRUE(error.description().ends_with(u"'. The disk is full. The database gave up the open transaction."))
      << ToUtf8(error.description());
  EXPECT_EQ(connection.TransactionLevel(), 0);
  EXPECT_EQ(errorOf([&] { connection.CommitTrans(); }).number(), number::kIllegalOperation);

  // The connection is in step with the file and goes on working.
  connection.BeginTrans();
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('after')");
  connection.CommitTrans();
  EXPECT_EQ(raw().value("SELECT group_concat(EventName) FROM Events"), "after");
}

TEST_F(ConnectionTest, ErrorsHoldTheLastFailure) {
  EXPECT_EQ(connection.Errors().Count(), 0u);
  errorOf([&] { connection.Execute(u"SELECT * FROM Nowhere"); });
  errorOf([&] { connection.Execute(u"INSERT INTO Dates (EventCount) VALUES ('x')"); });
  ASSERT_EQ(connection.Errors().Count(), 1u);
  EXPECT_EQ(connection.Errors().Item(0).number(), number::kDataTypeMismatch);
  connection.Errors().Clear();
  EXPECT_EQ(connection.Errors().Count(), 0u);
}

TEST_F(ConnectionTest, TheObserverSeesEachStatementBeforeItRuns) {
  std::vector<Text> seen;
  connection.SetStatementObserver([&](TextView statement) { seen.emplace_back(statement); });
  connection.Execute(u"INSERT INTO Events (EventName) VALUES ('a')");
  errorOf([&] { connection.Execute(u"SELECT * FROM Nowhere"); });
  db::Recordset events;
  events.Open(u"SELECT * FROM Events", connection);
  connection.BeginTrans();
  connection.CommitTrans();
  EXPECT_EQ(seen, (std::vector<Text>{u"INSERT INTO Events (EventName) VALUES ('a')", u"SELECT * FROM Nowhere",
                                     u"SELECT * FROM Events"}));
}

TEST_F(ConnectionTest, AClosedConnectionRefusesWork) {
  connection.Close();
  EXPECT_FALSE(connection.IsOpen());
  for (const auto& action : std::vector<std::function<void()>>{
           [&] { connection.Execute(u"SELECT 1"); }, [&] { connection.Close(); }, [&] { connection.BeginTrans(); }}) {
    const auto error = errorOf(action);
    EXPECT_EQ(error.number(), number::kObjectClosed);
    EXPECT_EQ(error.description(), u"Operation is not allowed when the object is closed.");
  }
}

TEST_F(ConnectionTest, OpeningAnOpenConnectionIsRefused) {
  const auto error =
      errorOf([&] { connection.Open(db::CalendarDatabase::BuildConnectionString(FromUtf8(file.string()))); });
  EXPECT_EQ(error.number(), number::kObjectOpen);
}

struct DriverCase {
  const char16_t* connectionString;
  const char16_t* description;  // how the error's description starts; empty when it opens
};

class DriverTest : public ConnectionTest, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(DriverTest, SelectsTheEngine) {
  db::Connection other;
  const Text connectionString = Text(GetParam().connectionString) + FromUtf8(file.string());
  if (Text(GetParam().description).empty()) {
    other.Open(connectionString);
    EXPECT_TRUE(other.IsOpen());
  } else {
    const auto error = errorOf([&] { other.Open(connectionString); });
    EXPECT_EQ(error.number(), number::kDriverError);
    EXPECT_TRUE(error.description().starts_with(GetParam().description)) << ToUtf8(error.description());
    EXPECT_EQ(other.Errors().Count(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverTest,
                         ::testing::Values(DriverCase{u"Driver={Microsoft Access Driver (*.mdb)};Dbq=", u""},
                                           DriverCase{u"DRIVER={microsoft access driver (*.MDB)};DBQ=", u""},
                                           DriverCase{u"Driver={Microsoft Access Driver (*.mdb, *.accdb)};Dbq=", u""},
                                           // Any other driver is unixODBC's to find.
                                           DriverCase{u"Driver={Some Other Driver};Dbq=",
                                                      u"The database could not be opened through the ODBC driver "
                                                      u"'Some Other Driver': [unixODBC]"},
                                           DriverCase{u"Dbq=", u"The connection string names no driver."},
                                           DriverCase{u"Driver={Microsoft Access Driver (*.mdb)};Pwd=secret;Dbq=",
                                                      u"Database passwords are not supported."}));

}  // namespace
}  // namespace dadarivo::testing
