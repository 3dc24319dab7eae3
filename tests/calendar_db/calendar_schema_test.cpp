#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "calendar_fixture.h"
#include "errors/error_numbers.h"

namespace dadarivo::testing {
namespace {

namespace fs = std::filesystem;

class CalendarSchemaTest : public ::testing::Test {
 protected:
  TempDir folder;
  fs::path file = folder / "calendar.db";
};

TEST_F(CalendarSchemaTest, CreatesTheDocumentedTables) {
  db::CreateCalendarDatabase(file);
  SqliteFile raw(file);
  const auto columns = [&](const std::string& table) {
    return raw.value("SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('" + table + "')");
  };
  EXPECT_EQ(columns("Dates"),
            "DateKey DATETIME, DateColor TEXT(50), EventCount LONG, DateNotes LONGTEXT, DateText LONGTEXT");
  EXPECT_EQ(columns("Events"),
            "EventID INTEGER, EventName TEXT(255), AllDayEvent YESNO, StartTime DATETIME, EndTime DATETIME, "
            "EventColor TEXT(50), EventIcon TEXT(255), Notes LONGTEXT, Recurring YESNO");
  EXPECT_EQ(columns("EventDates"), "EventId LONG, EventDate DATETIME");
  EXPECT_EQ(raw.value("SELECT group_concat(name) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"),
            "DatesDateKey,EventDatesEventDate");
  EXPECT_EQ(raw.value("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%AUTOINCREMENT%'"), "1");
}

TEST_F(CalendarSchemaTest, RefusesAnExistingFile) {
  std::ofstream(file) << "keep me";
  try {
    db::CreateCalendarDatabase(file);
    ADD_FAILURE() << "an existing file was not refused";
  } catch (const errors::ProgramError& error) {
    EXPECT_EQ(error.number(), errors::number::kFileAlreadyExists);
    EXPECT_EQ(error.description(), u"The file '" + pathText(file) + u"' already exists.");
  }
  std::ifstream kept(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
}

TEST_F(CalendarSchemaTest, RefusesAMissingFolderAndLeavesNothing) {
  const fs::path nowhere = folder / "missing" / "calendar.db";
  EXPECT_THROW(db::CreateCalendarDatabase(nowhere), errors::ProgramError);
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

// A calendar database as another program may have made it, with the other
// common spellings of the column types.
void createWithOtherSpellings(const fs::path& file) {
  SqliteFile(file).execute(
      "CREATE TABLE Dates (DateKey DATE, DateColor VARCHAR(50), EventCount INT, DateNotes LONGTEXT, "
      "DateText LONGTEXT);"
      "CREATE TABLE Events (EventID INTEGER PRIMARY KEY, EventName VARCHAR(255), AllDayEvent BIT, "
      "StartTime TIME, EndTime TIME, EventColor VARCHAR(50), EventIcon VARCHAR(255), Notes LONGTEXT, "
      "Recurring BOOLEAN);"
      "CREATE TABLE EventDates (EventId INTEGER, EventDate DATE);");
}

TEST_F(CalendarSchemaTest, ADatabaseWithOtherTypeSpellingsWorksThroughAllOperations) {
  createWithOtherSpellings(file);
  ReportingHarness harness;
  db::CalendarDatabase database(harness.reporter);
  ASSERT_TRUE(database.OpenDatabase(pathText(file), u"frmMain.OpenDatabase")) << harness.logText();

  Text newId;
  ASSERT_TRUE(database.AddEventToDatabase({u"Trinity Sunday", u"1", u"0:00 AM", u"11:59 PM", u"", u"", u"", u"0"},
                                          {u"6/19/2011"}, newId))
      << harness.logText();
  EXPECT_EQ(newId, u"1");
  ASSERT_TRUE(database.IncrementEventCount(u"6/19/2011"));

  std::vector<Text> ids;
  ASSERT_TRUE(database.GetEventsByDate(u"6/19/2011", ids));
  EXPECT_EQ(ids, std::vector<Text>{u"1"});
  db::StoredEvent record;
  ASSERT_TRUE(database.GetEventData(ids[0], record));
  EXPECT_EQ(record, (db::StoredEvent{
                        u"1", {u"Trinity Sunday", u"True", u"12:00:00 AM", u"11:59:00 PM", u"", u"", u"", u"False"}}));
  database.CloseDatabaseConnection();
  EXPECT_TRUE(harness.logText().empty()) << harness.logText();

  SqliteFile raw(file);
  EXPECT_EQ(raw.rows("SELECT DateKey, EventCount FROM Dates"), (std::vector<SqliteFile::Row>{{"2011-06-19", "2"}}));
  EXPECT_EQ(raw.rows("SELECT AllDayEvent, StartTime, EndTime, Recurring FROM Events"),
            (std::vector<SqliteFile::Row>{{"-1", "00:00:00", "23:59:00", "0"}}));
}

TEST_F(CalendarSchemaTest, TheOtherSpellingsStillCheckSizesAndRanges) {
  createWithOtherSpellings(file);
  db::Connection connection;
  connection.Open(db::CalendarDatabase::BuildConnectionString(pathText(file)));
  EXPECT_THROW(connection.Execute(u"INSERT INTO Dates (DateColor) VALUES ('" + Text(51, u'c') + u"')"),
               errors::ProgramError);
  EXPECT_THROW(connection.Execute(u"INSERT INTO Dates (EventCount) VALUES ('3000000000')"), errors::ProgramError);
  EXPECT_THROW(connection.Execute(u"INSERT INTO Events (AllDayEvent) VALUES ('maybe')"), errors::ProgramError);
}

}  // namespace
}  // namespace dadarivo::testing
