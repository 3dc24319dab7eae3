#include "calendar_db/calendar_schema.h"

#include <array>
#include <system_error>
#include <vector>

#include "data_access/ascii_case.h"
#include "data_access/access_errors.h"
#include "calendar_db/calendar_database.h"
#include "data_access/connection.h"
#include "data_access/engine.h"

namespace dadarivo::db {
namespace {

// Long texts are declared LONGTEXT (Access's other name for MEMO): SQLite
// gives a column declared MEMO numeric affinity and would store a note such
// as "007" or "1.50" as a number.
constexpr std::array kDatesColumns{
    CalendarColumn{u"DateKey", u"DATETIME"},          CalendarColumn{u"DateColor", u"TEXT(50)"},
    CalendarColumn{u"EventCount", u"LONG DEFAULT 0"}, CalendarColumn{u"DateNotes", u"LONGTEXT"},
    CalendarColumn{u"DateText", u"LONGTEXT"},
};

constexpr std::array kEventsColumns{
    CalendarColumn{u"EventID", u"INTEGER PRIMARY KEY AUTOINCREMENT"},  // the autonumber
    CalendarColumn{u"EventName", u"TEXT(255)"},
    CalendarColumn{u"AllDayEvent", u"YESNO DEFAULT 0"},
    CalendarColumn{u"StartTime", u"DATETIME"},
    CalendarColumn{u"EndTime", u"DATETIME"},
    CalendarColumn{u"EventColor", u"TEXT(50)"},
    CalendarColumn{u"EventIcon", u"TEXT(255)"},
    CalendarColumn{u"Notes", u"LONGTEXT"},
    CalendarColumn{u"Recurring", u"YESNO DEFAULT 0"},
};

constexpr std::array kEventDatesColumns{
    CalendarColumn{u"EventId", u"LONG"},
    CalendarColumn{u"EventDate", u"DATETIME"},
};

constexpr std::array kTables{
    CalendarTable{u"Dates", kDatesColumns},
    CalendarTable{u"Events", kEventsColumns},
    CalendarTable{u"EventDates", kEventDatesColumns},
};

// Days and links are looked up by date; duplicates are not refused, as the
// program keeps them apart with its own look-ups.
constexpr std::array<TextView, 2> kIndexes{
    u"CREATE INDEX DatesDateKey ON Dates (DateKey)",
    u"CREATE INDEX EventDatesEventDate ON EventDates (EventDate)",
};

// The statements that lay the schema into an empty database.
std::vector<Text> schemaStatements() {
  std::vector<Text> statements;
  for (const CalendarTable& table : kTables) {
    Text sql = u"CREATE TABLE " + Text(table.name) + u" (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      if (i > 0) sql += u", ";
      sql += Text(table.columns[i].name) + u" " + Text(table.columns[i].declaration);
    }
    statements.push_back(sql + u")");
  }
  for (TextView index : kIndexes) statements.emplace_back(index);
  return statements;
}

void writeSchema(const Text& connectionString) {
  Connection connection;
  connection.Open(connectionString);
  connection.BeginTrans();
  for (const Text& statement : schemaStatements()) connection.Execute(statement);
  connection.CommitTrans();
  connection.Close();
}

}  // namespace

std::span<const CalendarTable> CalendarTables() { return kTables; }

void CreateCalendarDatabase(const std::filesystem::path& file) {
  const Text connectionString = CalendarDatabase::BuildConnectionString(fromUtf8(file.string()));
  CreateDatabase(connectionString);
  try {
    writeSchema(connectionString);
  } catch (...) {
    // No half-made database stays behind.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    throw;
  }
}

void CheckCalendarSchema(Connection& connection, const Text& path) {
  const Text notCalendar = u"The file '" + path + u"' is not a calendar database: ";
  for (const CalendarTable& table : kTables) {
    const auto columns = connection.TableColumns(table.name);
    if (!columns) throw failure::driverError(notCalendar + u"it has no table '" + Text(table.name) + u"'.");
    for (const CalendarColumn& wanted : table.columns) {
      bool found = false;
      for (const Text& column : *columns) found = found || equalsIgnoringCase(column, wanted.name);
      if (!found) {
        throw failure::driverError(notCalendar + u"table '" + Text(table.name) + u"' has no column '" +
                                   Text(wanted.name) + u"'.");
      }
    }
  }
}

}  // namespace dadarivo::db
