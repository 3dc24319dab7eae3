#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "calendar_fixture.h"
#include "errors/error_numbers.h"

namespace dadarivo::testing {
namespace {

namespace fs = std::filesystem;

class OpenDatabaseTest : public ::testing::Test {
 protected:
  // Opens `path` and expects one report under frmMain.OpenDatabase, line 0,
  // as a driver error with `description`.
  void expectOpenFails(const fs::path& path, const std::string& description) {
    expectOpenFails(pathText(path), description);
  }
  void expectOpenFails(const Text& path, const std::string& description) {
    EXPECT_FALSE(database.OpenDatabase(path, u"frmMain.OpenDatabase"));
    EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"frmMain.OpenDatabase"});
    EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"0"});
    EXPECT_NE(harness.logText().find("Error Number: -2147467259\r\n"), std::string::npos);
    EXPECT_NE(harness.logText().find("Error Description: " + description + "\r\n"), std::string::npos)
        << harness.logText();
    EXPECT_EQ(harness.presenter.messages.size(), 1u);
  }

  std::string shown(const fs::path& path) { return path.string(); }

  ReportingHarness harness;
  TempDir folder;
  fs::path file = folder / "calendar.db";
  db::CalendarDatabase database{harness.reporter};
};

TEST_F(OpenDatabaseTest, OpensACalendarDatabase) {
  db::CreateCalendarDatabase(file);
  ASSERT_TRUE(database.OpenDatabase(pathText(file), u"frmMain.OpenDatabase"));
  EXPECT_TRUE(database.connection().IsOpen());
  EXPECT_TRUE(harness.logText().empty());
}

TEST_F(OpenDatabaseTest, AMissingFileIsNotCreated) {
  expectOpenFails(file, "Could not find file '" + shown(file) + "'.");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(OpenDatabaseTest, AFileInAMissingFolderIsNotFound) {
  const fs::path path = folder / "nowhere" / "calendar.db";
  expectOpenFails(path, "Could not find file '" + shown(path) + "'.");
}

TEST_F(OpenDatabaseTest, ATextFileIsNoDatabase) {
  std::ofstream(file) << "Dear diary, today I opened the wrong file.\n" << std::string(2000, '.');
  expectOpenFails(file, "Unrecognized database format '" + shown(file) + "'.");
}

TEST_F(OpenDatabaseTest, AShortTextFileIsNoDatabase) {
  std::ofstream(file) << "hello";
  expectOpenFails(file, "Unrecognized database format '" + shown(file) + "'.");
}

TEST_F(OpenDatabaseTest, AnSqliteFileWithoutTheTablesIsNoCalendar) {
  SqliteFile(file).execute("CREATE TABLE Notes (Text TEXT)");
  expectOpenFails(file, "The file '" + shown(file) + "' is not a calendar database: it has no table 'Dates'.");
  // The connection is left closed: nothing is written to a foreign file.
  EXPECT_FALSE(database.connection().IsOpen());
}

TEST_F(OpenDatabaseTest, AnEmptyFileIsNoCalendar) {
  std::ofstream{file};
  expectOpenFails(file, "The file '" + shown(file) + "' is not a calendar database: it has no table 'Dates'.");
}

TEST_F(OpenDatabaseTest, ATableWithoutOneOfItsColumnsIsNoCalendar) {
  db::CreateCalendarDatabase(file);
  SqliteFile(file).execute("ALTER TABLE Events DROP COLUMN Recurring");
  expectOpenFails(
      file, "The file '" + shown(file) + "' is not a calendar database: table 'Events' has no column 'Recurring'.");
}

TEST_F(OpenDatabaseTest, ColumnNamesMatchWithoutRegardToCase) {
  SqliteFile(file).execute(
      "CREATE TABLE DATES (datekey DATETIME, datecolor TEXT(50), eventcount LONG, datenotes MEMO, datetext MEMO);"
      "CREATE TABLE events (EVENTID INTEGER PRIMARY KEY, EVENTNAME TEXT(255), ALLDAYEVENT YESNO, STARTTIME DATETIME,"
      " ENDTIME DATETIME, EVENTCOLOR TEXT(50), EVENTICON TEXT(255), NOTES MEMO, RECURRING YESNO);"
      "CREATE TABLE eventdates (eventid LONG, eventdate DATETIME);");
  EXPECT_TRUE(database.OpenDatabase(pathText(file), u"frmMain.OpenDatabase")) << harness.logText();
}

TEST_F(OpenDatabaseTest, AReadOnlyFileCannotBeWritten) {
  db::CreateCalendarDatabase(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  expectOpenFails(file, "Cannot write to '" + shown(file) + "': the file is read-only.");
}

TEST_F(OpenDatabaseTest, AFileInAReadOnlyFolderCannotBeWritten) {
  db::CreateCalendarDatabase(file);
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  expectOpenFails(
      file, "Cannot write to '" + shown(file) + "': its folder '" + shown(folder.path()) + "' does not allow writing.");
  fs::permissions(folder.path(), fs::perms::owner_all);
}

TEST_F(OpenDatabaseTest, AFileWithAnotherWriterIsInUse) {
  db::CreateCalendarDatabase(file);
  SqliteFile other(file);
  other.execute("BEGIN IMMEDIATE; INSERT INTO Events (EventName) VALUES ('pending');");
  expectOpenFails(file, "Could not use '" + shown(file) + "'; file already in use.");
  other.execute("COMMIT");
}

TEST_F(OpenDatabaseTest, AnExclusivelyLockedFileIsInUse) {
  db::CreateCalendarDatabase(file);
  SqliteFile other(file);
  other.execute("BEGIN EXCLUSIVE");
  expectOpenFails(file, "Could not use '" + shown(file) + "'; file already in use.");
  other.execute("ROLLBACK");
}

TEST_F(OpenDatabaseTest, AFolderIsNoDatabaseFile) {
  expectOpenFails(folder.path(), "'" + shown(folder.path()) + "' is a folder, not a database file.");
}

TEST_F(OpenDatabaseTest, AnEmptyPathNamesNoFile) { expectOpenFails(Text(), "No database file was named."); }

TEST_F(OpenDatabaseTest, AFifoIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  expectOpenFails(file, "'" + shown(file) + "' is not a regular file and cannot be a database.");
}

TEST_F(OpenDatabaseTest, ADeviceIsRefused) {
  expectOpenFails(fs::path("/dev/null"), "'/dev/null' is not a regular file and cannot be a database.");
}

class OddPathTest : public OpenDatabaseTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OddPathTest, TheWholePathArrives) {
  const fs::path odd = folder / GetParam();
  db::CreateCalendarDatabase(odd);
  ASSERT_TRUE(database.OpenDatabase(pathText(odd), u"frmMain.OpenDatabase")) << harness.logText();
  ASSERT_TRUE(database.IncrementEventCount(u"1/1/2011"));
  database.CloseDatabaseConnection();
  EXPECT_EQ(SqliteFile(odd).value("SELECT EventCount FROM Dates"), "1");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Names, OddPathTest,
                         ::testing::Values("with blanks.mdb", "semi;colon.mdb", "{braced}.mdb", "close}.mdb",
                                           "question?.mdb", "hash#.mdb", "percent%20.mdb", "caf\xc3\xa9.mdb",
                                           "caf\xe9 latin-1.mdb", "Pwd=x;Uid=y.mdb", "'quoted'.mdb"));

// A Latin-1 name beside its look-alike, whose bytes are those of U+FFFD.
TEST_F(OpenDatabaseTest, ANameThatIsNoUtf8ReachesItsOwnFile) {
  const fs::path latin1 = folder / "caf\xe9.db";
  const fs::path lookAlike = folder / "caf\xef\xbf\xbd.db";
  db::CreateCalendarDatabase(lookAlike);
  expectOpenFails(latin1, "Could not find file '" + (folder / "caf\\xE9.db").string() + "'.");

  db::CreateCalendarDatabase(latin1);
  ASSERT_TRUE(database.OpenDatabase(pathText(latin1), u"frmMain.OpenDatabase"));
  ASSERT_TRUE(database.IncrementEventCount(u"1/1/2011"));
  database.CloseDatabaseConnection();
  EXPECT_EQ(SqliteFile(latin1).value("SELECT count(*) FROM Dates"), "1");
  EXPECT_EQ(SqliteFile(lookAlike).value("SELECT count(*) FROM Dates"), "0");
}

// The checks look at the file a link leads to: its folder holds the journal.
TEST_F(OpenDatabaseTest, ALinkInAReadOnlyFolderToAWritableFileOpens) {
  db::CreateCalendarDatabase(file);
  const fs::path links = folder / "links";
  fs::create_directory(links);
  fs::create_symlink(file, links / "calendar.db");
  fs::permissions(links, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(database.OpenDatabase(pathText(links / "calendar.db"), u"frmMain.OpenDatabase")) << harness.logText();
  ASSERT_TRUE(database.IncrementEventCount(u"1/1/2011"));
  database.CloseDatabaseConnection();
  fs::permissions(links, fs::perms::owner_all);
  EXPECT_EQ(SqliteFile(file).value("SELECT count(*) FROM Dates"), "1");
}

TEST_F(OpenDatabaseTest, ALinkToAFileInAReadOnlyFolderCannotBeWritten) {
  const fs::path locked = folder / "locked";
  fs::create_directory(locked);
  db::CreateCalendarDatabase(locked / "calendar.db");
  fs::create_symlink(locked / "calendar.db", file);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  expectOpenFails(file,
                  "Cannot write to '" + shown(file) + "': its folder '" + shown(locked) + "' does not allow writing.");
  fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(OpenDatabaseTest, ANameTooLongForItsJournalIsRefused) {
  const fs::path longName = folder / (std::string(250, 'n') + ".db");
  db::CreateCalendarDatabase(file);  // creating it there is refused alike
  fs::copy_file(file, longName);
  expectOpenFails(longName, "Cannot write to '" + shown(longName) +
                                "': its name is too long for the rollback journal kept beside it ('" +
                                std::string(250, 'n') + ".db-journal' would have 261 bytes; the folder allows 255).");
}

TEST_F(OpenDatabaseTest, APathLongerThanTheEngineTakesIsRefused) {
  fs::path deep = folder.path();
  while (deep.string().size() < 600) deep /= std::string(100, 'd');
  fs::create_directories(deep);
  const fs::path path = deep / "calendar.db";
  db::CreateCalendarDatabase(file);  // creating it there is refused alike
  fs::copy_file(file, path);
  expectOpenFails(path, "Could not open '" + shown(path) + "': its full path has " +
                            std::to_string(path.string().size()) +
                            " bytes, more than the database engine takes (511).");
}

TEST_F(OpenDatabaseTest, OpeningAgainReplacesAndReleasesTheConnection) {
  const fs::path other = folder / "other.db";
  db::CreateCalendarDatabase(file);
  db::CreateCalendarDatabase(other);
  ASSERT_TRUE(database.OpenDatabase(pathText(file), u"frmMain.OpenDatabase"));
  db::Connection& first = database.connection();
  first.BeginTrans();
  first.Execute(u"INSERT INTO Events (EventName) VALUES ('unfinished')");

  ASSERT_TRUE(database.OpenDatabase(pathText(other), u"frmMain.OpenDatabase"));
  // The first connection is gone: its unfinished work rolled back and the
  // file free for others.
  SqliteFile firstFile(file);
  EXPECT_EQ(firstFile.value("SELECT count(*) FROM Events"), "0");
  firstFile.execute("INSERT INTO Events (EventName) VALUES ('written by another')");

  ASSERT_TRUE(database.IncrementEventCount(u"1/1/2011"));
  EXPECT_EQ(SqliteFile(other).value("SELECT count(*) FROM Dates"), "1");
  EXPECT_EQ(firstFile.value("SELECT count(*) FROM Dates"), "0");
}

TEST_F(OpenDatabaseTest, ReopeningTheSameFileIsNotBlockedByTheOldConnection) {
  db::CreateCalendarDatabase(file);
  ASSERT_TRUE(database.OpenDatabase(pathText(file), u"frmMain.OpenDatabase"));
  database.connection().BeginTrans();
  database.connection().Execute(u"INSERT INTO Events (EventName) VALUES ('unfinished')");
  ASSERT_TRUE(database.OpenDatabase(pathText(file), u"frmMain.OpenDatabase")) << harness.logText();
}

TEST_F(OpenDatabaseTest, CloseReleasesTheConnection) {
  db::CreateCalendarDatabase(file);
  ASSERT_TRUE(database.OpenDatabase(pathText(file), u"frmMain.OpenDatabase"));
  database.CloseDatabaseConnection();
  EXPECT_FALSE(database.hasConnection());
  try {
    database.CloseDatabaseConnection();
    ADD_FAILURE() << "closing nothing did not fail";
  } catch (const errors::ProgramError& error) {
    EXPECT_EQ(error.number(), errors::number::kObjectVariableNotSet);
  }
}

TEST_F(OpenDatabaseTest, AfterAFailedOpenTheConnectionIsThereButClosed) {
  EXPECT_FALSE(database.OpenDatabase(pathText(file), u"frmMain.OpenDatabase"));
  ASSERT_TRUE(database.hasConnection());
  std::vector<Text> ids;
  EXPECT_FALSE(database.GetEventsByDate(u"1/1/2011", ids));
  EXPECT_EQ(harness.loggedProcedures(),
            (std::vector<std::string>{"frmMain.OpenDatabase", "basDatabase.GetEventsByDate"}));
  EXPECT_EQ(harness.loggedLines(), (std::vector<std::string>{"0", "70"}));
  // A failing close is the caller's to handle.
  try {
    database.CloseDatabaseConnection();
    ADD_FAILURE() << "closing a closed connection did not fail";
  } catch (const errors::ProgramError& error) {
    EXPECT_EQ(error.number(), errors::number::kObjectClosed);
  }
}

}  // namespace
}  // namespace dadarivo::testing
