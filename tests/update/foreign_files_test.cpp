// Calendar files made by other programs: each is either refused at open and
// left as it was, or updated exactly and left alone by a second run.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calendar_db/calendar_schema.h"
#include "expected_year.h"
#include "support/reporting_harness.h"
#include "support/sqlite_file.h"
#include "update/update_run.h"

namespace dadarivo::update {
namespace {

using testing::SqliteFile;

// A calendar file as another program might make it: the schema of a new
// calendar with some columns declared otherwise ("" for no type at all),
// then `extra` SQL (rows, triggers, tables replaced).
struct ForeignFile {
  std::map<std::string, std::string> declarations;  // "Table.Column" -> its declaration
  std::string extra;

  void build(const std::filesystem::path& file) const {
    std::string sql;
    for (const db::CalendarTable& table : db::CalendarTables()) {
      const std::string tableName = ToUtf8(table.name);
      sql += "CREATE TABLE " + tableName + " (";
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const std::string column = ToUtf8(table.columns[i].name);
        const auto other = declarations.find(tableName + "." + column);
        sql += (i > 0 ? ", " : "") + column + " " +
               (other != declarations.end() ? other->second : ToUtf8(table.columns[i].declaration));
      }
      sql += ");";
    }
    SqliteFile(file).execute(sql + extra);
  }
};

enum class Outcome {
  Updated,  // completed; the year is there exactly; a second run changes nothing
  Refused,  // open fails with the report; the file is unchanged to the byte
  Stopped,  // a statement fails with the report; nothing is linked wrongly
};

struct Case {
  const char* name;
  ForeignFile file;
  Outcome outcome;
  std::string report;  // a part of the logged description ("" for none)
};

// A day however the file stores it: "YYYY-MM-DD", with " 00:00:00", or
// "M/D/YYYY".
std::string DayOf(const std::string& stored) {
  int year = 0, month = 0, day = 0;
  char rest = 0;
  if (std::sscanf(stored.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &rest) >= 3 ||
      std::sscanf(stored.c_str(), "%d/%d/%4d%c", &month, &day, &year, &rest) >= 3) {
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
  }
  return stored;
}

std::string Text(const std::optional<std::string>& value) { return value.value_or("<null>"); }

// The year exactly as the update leaves it, whatever the declared types:
// one row per day, each title once as an all-day event linked to its day
// alone, and each day's EventCount equal to its links.
void ExpectExactYear(SqliteFile& file) {
  std::map<std::string, int> dayRows;
  std::map<std::string, std::string> counts;
  for (const auto& row : file.rows("SELECT DateKey, EventCount FROM Dates")) {
    const std::string day = DayOf(Text(row[0]));
    ++dayRows[day];
    counts[day] = Text(row[1]);
  }
  std::map<std::string, int> links;                            // by day
  std::map<std::string, std::vector<std::string>> linkedDays;  // by event id
  for (const auto& row : file.rows("SELECT EventId, EventDate FROM EventDates")) {
    ++links[DayOf(Text(row[1]))];
    linkedDays[Text(row[0])].push_back(DayOf(Text(row[1])));
  }
  std::map<std::pair<std::string, std::string>, int> allDayEvents;  // (day, name)
  for (const auto& row : file.rows("SELECT EventID, EventName FROM Events WHERE AllDayEvent NOT IN (0, '0')")) {
    const auto& days = linkedDays[Text(row[0])];
    EXPECT_EQ(days.size(), 1u) << Text(row[1]) << " is linked to " << days.size() << " days";
    for (const std::string& day : days) ++allDayEvents[{day, Text(row[1])}];
  }
  EXPECT_EQ(dayRows.size(), 365u);
  for (const auto& day : testing::ExpectedYear()) {
    EXPECT_EQ(dayRows[day.storedDate], 1) << day.storedDate;
    EXPECT_EQ(counts[day.storedDate], std::to_string(links[day.storedDate])) << day.storedDate;
    for (const std::string& title : day.titles) {
      EXPECT_EQ((allDayEvents[{day.storedDate, title}]), 1) << day.storedDate << " " << title;
    }
  }
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<SqliteFile::Row> Everything(const std::filesystem::path& path) {
  SqliteFile file(path);
  std::vector<SqliteFile::Row> rows;
  for (const char* table : {"Dates", "Events", "EventDates"}) {
    for (auto& row : file.rows(std::string("SELECT * FROM ") + table + " ORDER BY rowid")) rows.push_back(row);
  }
  return rows;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SilentView final : public UpdateRunView {
 public:
  void showText(const dadarivo::Text&) override {}
  void letTextAppear() override {}
  void completed(const UpdateSummary&) override {}
  void failed() override {}
};

const std::string kCannotUpdate = "' cannot be updated: ";
// The day 1/6/2011 (Epiphany) with a link whose EventId is a text that
// would be SQL if pasted into a statement.
const std::string kTextLink =
    "INSERT INTO Dates VALUES ('2011-01-06', 'White', 1, '', '');"
    "INSERT INTO EventDates VALUES ('0 OR 1=1', '2011-01-06');";

const Case kCases[] = {
    // Dates declared as text are stored as written and compared as dates.
    {"DateKey VARCHAR(10)", {{{"Dates.DateKey", "VARCHAR(10)"}}, ""}, Outcome::Updated, ""},
    {"DateKey CHAR(10)", {{{"Dates.DateKey", "CHAR(10)"}}, ""}, Outcome::Updated, ""},
    {"DateKey TEXT", {{{"Dates.DateKey", "TEXT"}}, ""}, Outcome::Updated, ""},
    {"DateKey without a type", {{{"Dates.DateKey", ""}}, ""}, Outcome::Updated, ""},
    {"EventDate alone as text", {{{"EventDates.EventDate", "VARCHAR(10)"}}, ""}, Outcome::Updated, ""},
    {"every date and time as text",
     {{{"Dates.DateKey", "TEXT"},
       {"EventDates.EventDate", ""},
       {"Events.StartTime", "VARCHAR(20)"},
       {"Events.EndTime", "CHAR(8)"}},
      ""},
     Outcome::Updated,
     ""},
    // Yes/no by the column's use, whatever its declared number type.
    {"AllDayEvent INTEGER", {{{"Events.AllDayEvent", "INTEGER"}}, ""}, Outcome::Updated, ""},
    {"AllDayEvent INT", {{{"Events.AllDayEvent", "INT"}}, ""}, Outcome::Updated, ""},
    {"AllDayEvent SMALLINT", {{{"Events.AllDayEvent", "SMALLINT"}}, ""}, Outcome::Updated, ""},
    {"AllDayEvent TEXT", {{{"Events.AllDayEvent", "TEXT"}}, ""}, Outcome::Updated, ""},
    // A day and the same day at midnight are one value.
    {"days stored at midnight",
     {{},
      "INSERT INTO Dates VALUES ('2011-01-01 00:00:00', 'Red', 1, '', '');"
      "INSERT INTO Events (EventName, AllDayEvent) VALUES ('New Year''s Day', -1);"
      "INSERT INTO EventDates VALUES (last_insert_rowid(), '2011-01-01 00:00:00');"
      "INSERT INTO Dates VALUES ('2011-02-02 00:00:00', 'Red', 0, '', '');"},
     Outcome::Updated,
     ""},
    // The text is a value: it finds no event (reported each run, as a link
    // to a missing event is) and Epiphany is added beside it.
    {"a link whose EventId is text", {{}, kTextLink}, Outcome::Updated, "requires a current record."},
    // No way to know the number of a new event.
    {"EventID LONG",
     {{{"Events.EventID", "LONG"}}, ""},
     Outcome::Refused,
     "table 'Events', column 'EventID' is not an autonumber (it is declared 'LONG')"},
    {"EventID TEXT PRIMARY KEY",
     {{{"Events.EventID", "TEXT PRIMARY KEY"}}, ""},
     Outcome::Refused,
     "table 'Events', column 'EventID' is not an autonumber (it is declared 'TEXT')"},
    {"Events without rowid",
     {{},
      "DROP TABLE Events; CREATE TABLE Events (EventID INTEGER PRIMARY KEY, EventName TEXT(255), AllDayEvent YESNO,"
      " StartTime DATETIME, EndTime DATETIME, EventColor TEXT(50), EventIcon TEXT(255), Notes LONGTEXT,"
      " Recurring YESNO) WITHOUT ROWID;"},
     Outcome::Refused,
     "column 'EventID' is not an autonumber"},
    {"Events a view with an INSTEAD OF trigger",
     {{},
      "ALTER TABLE Events RENAME TO EventRows;"
      "CREATE VIEW Events AS SELECT * FROM EventRows;"
      "CREATE TRIGGER add_event INSTEAD OF INSERT ON Events BEGIN "
      "INSERT INTO EventRows (EventName, AllDayEvent) VALUES (NEW.EventName, NEW.AllDayEvent); END;"},
     Outcome::Refused,
     "'Events' is a view, not a table"},
    {"DateKey INTEGER",
     {{{"Dates.DateKey", "INTEGER"}}, ""},
     Outcome::Refused,
     "table 'Dates', column 'DateKey' is declared 'INTEGER', which cannot hold a day."},
    {"EventCount YESNO",
     {{{"Dates.EventCount", "YESNO"}}, ""},
     Outcome::Refused,
     "table 'Dates', column 'EventCount' is declared 'YESNO', which cannot hold a whole number."},
    // Inserts the database skips without an error: an error at the insert,
    // never a link to the event inserted before.
    {"a conflict clause that ignores",
     {{{"Events.EventName", "TEXT(255) UNIQUE ON CONFLICT IGNORE"}},
      "INSERT INTO Events (EventName) VALUES ('Groundhog Day');"},
     Outcome::Stopped,
     "The row was not inserted into the table 'Events'."},
    {"a trigger that raises IGNORE",
     {{},
      "CREATE TRIGGER skip BEFORE INSERT ON Events WHEN NEW.EventName = 'Groundhog Day' "
      "BEGIN SELECT RAISE(IGNORE); END;"},
     Outcome::Stopped,
     "The row was not inserted into the table 'Events'."},
    {"EventCount Null",
     {{}, "INSERT INTO Dates VALUES ('2011-02-02', 'Green', NULL, '', '');"},
     Outcome::Stopped,
     "Invalid use of Null. The column 'EventCount' of table 'Dates' for the day 2/2/2011 is empty (Null)."},
    {"EventCount text",
     {{}, "INSERT INTO Dates VALUES ('2011-02-02', 'Green', 'none', '', '');"},
     Outcome::Stopped,
     "Type mismatch. The column 'EventCount' of table 'Dates' for the day 2/2/2011 holds 'none', which is not a "
     "count."},
};

class ForeignFileTest : public ::testing::TestWithParam<Case> {
 protected:
  bool runOnce() {
    SilentView view;
    return run_.Update(file_.u16string(), view);
  }

  testing::ReportingHarness harness_;
  std::filesystem::path file_ = harness_.dir / "foreign.db";
  db::CalendarDatabase database_{harness_.reporter};
  UpdateRun run_{database_, harness_.reporter};
};

TEST_P(ForeignFileTest, IsRefusedOrUpdatedExactly) {
  const Case& c = GetParam();
  c.file.build(file_);
  const std::string before = Bytes(file_);

  const bool completed = runOnce();
  const std::string log = harness_.logText();
  if (!c.report.empty()) {
    EXPECT_NE(log.find(c.report), std::string::npos) << log;
  }

  switch (c.outcome) {
    case Outcome::Updated: {
      ASSERT_TRUE(completed) << log;
      if (c.report.empty()) {
        EXPECT_EQ(log, "");
      }
      SqliteFile file(file_);
      ExpectExactYear(file);
      const auto afterFirst = Everything(file_);
      ASSERT_TRUE(runOnce()) << harness_.logText();
      EXPECT_EQ(Everything(file_), afterFirst);
      break;
    }
    case Outcome::Refused:
      EXPECT_FALSE(completed);
      EXPECT_EQ(harness_.loggedProcedures(), std::vector<std::string>{"frmMain.OpenDatabase"});
      EXPECT_NE(log.find("'" + file_.string() + kCannotUpdate), std::string::npos) << log;
      EXPECT_EQ(Bytes(file_), before);
      break;
    case Outcome::Stopped: {
      EXPECT_FALSE(completed);
      // Groundhog Day on 2/2 is linked to nothing, the day counts its links.
      SqliteFile file(file_);
      EXPECT_EQ(file.number("SELECT COUNT(*) FROM EventDates WHERE EventDate = '2011-02-02'"), 0);
      EXPECT_EQ(file.number("SELECT COUNT(*) FROM Dates WHERE EventCount IS NOT NULL AND EventCount <> 'none' AND "
                            "EventCount <> (SELECT COUNT(*) FROM EventDates d WHERE d.EventDate = Dates.DateKey)"),
                0);
      break;
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  std::string name;
  for (char c : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, ForeignFileTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace dadarivo::update
