#include "calendar_db/calendar_schema.h"

#include <array>
#include <optional>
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
    CalendarColumn{u"DateKey", u"DATETIME", ColumnRole::Day},
    CalendarColumn{u"DateColor", u"TEXT(50)", ColumnRole::Text},
    CalendarColumn{u"EventCount", u"LONG DEFAULT 0", ColumnRole::Number},
    CalendarColumn{u"DateNotes", u"LONGTEXT", ColumnRole::Text},
    CalendarColumn{u"DateText", u"LONGTEXT", ColumnRole::Text},
};

constexpr std::array kEventsColumns{
    CalendarColumn{u"EventID", u"INTEGER PRIMARY KEY AUTOINCREMENT", ColumnRole::Autonumber},
    CalendarColumn{u"EventName", u"TEXT(255)", ColumnRole::Text},
    CalendarColumn{u"AllDayEvent", u"YESNO DEFAULT 0", ColumnRole::YesNo},
    CalendarColumn{u"StartTime", u"DATETIME", ColumnRole::TimeOfDay},
    CalendarColumn{u"EndTime", u"DATETIME", ColumnRole::TimeOfDay},
    CalendarColumn{u"EventColor", u"TEXT(50)", ColumnRole::Text},
    CalendarColumn{u"EventIcon", u"TEXT(255)", ColumnRole::Text},
    CalendarColumn{u"Notes", u"LONGTEXT", ColumnRole::Text},
    CalendarColumn{u"Recurring", u"YESNO DEFAULT 0", ColumnRole::YesNo},
};

constexpr std::array kEventDatesColumns{
    CalendarColumn{u"EventId", u"LONG", ColumnRole::Number},
    CalendarColumn{u"EventDate", u"DATETIME", ColumnRole::Day},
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

// Whether a column declared `declared` holds what the program writes in
// `role` and gives it back as written. A declared type names what a value
// becomes, so only the kinds that keep it are taken: a day or a time in a
// text column stays the text written and is compared as a date.
bool holds(ColumnKind kind, ColumnRole role) {
  switch (role) {
    case ColumnRole::Autonumber:
      return false;  // checked by isAutonumber
    case ColumnRole::Day:
    case ColumnRole::TimeOfDay:
      return kind == ColumnKind::DateTime || kind == ColumnKind::Text || kind == ColumnKind::Other;
    case ColumnRole::YesNo:
      return kind != ColumnKind::DateTime;
    case ColumnRole::Number:
      return kind == ColumnKind::Integer || kind == ColumnKind::Text || kind == ColumnKind::Other;
    case ColumnRole::Text:
      return kind == ColumnKind::Text || kind == ColumnKind::Other;
  }
  return false;
}

TextView roleWords(ColumnRole role) {
  switch (role) {
    case ColumnRole::Autonumber:
      return u"an autonumber";
    case ColumnRole::Day:
      return u"a day";
    case ColumnRole::TimeOfDay:
      return u"a time of day";
    case ColumnRole::YesNo:
      return u"yes or no";
    case ColumnRole::Number:
      return u"a whole number";
    case ColumnRole::Text:
      return u"text";
  }
  return u"";
}

Text declaredAs(const ColumnDescription& column) {
  return column.declaredType.empty() ? Text(u"declared without a type") : u"declared '" + column.declaredType + u"'";
}

// What keeps the program from updating the column exactly, as the end of a
// sentence; nothing when the column serves.
std::optional<Text> columnProblem(const ColumnDescription& column, ColumnRole role) {
  if (role == ColumnRole::Autonumber) {
    if (column.isAutonumber) return std::nullopt;
    return u"is not an autonumber (it is " + declaredAs(column) +
           u"), so the number of an event the program adds cannot be known.";
  }
  if (holds(column.kind, role)) return std::nullopt;
  return u"is " + declaredAs(column) + u", which cannot hold " + Text(roleWords(role)) + u".";
}

}  // namespace

std::span<const CalendarTable> CalendarTables() { return kTables; }

void CreateCalendarDatabase(const std::filesystem::path& file) {
  const Text connectionString = CalendarDatabase::BuildConnectionString(FromFileName(file.string()));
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
  const Text cannotUpdate = u"The file '" + path + u"' cannot be updated: ";
  for (const CalendarTable& table : kTables) {
    const auto description = connection.DescribeTable(table.name);
    if (!description) throw failure::DriverError(notCalendar + u"it has no table '" + Text(table.name) + u"'.");
    if (description->isView) {
      throw failure::DriverError(cannotUpdate + u"'" + Text(table.name) +
                                 u"' is a view, not a table, so what a write really does cannot be known.");
    }
    for (const CalendarColumn& wanted : table.columns) {
      const ColumnDescription* found = nullptr;
      for (const ColumnDescription& column : description->columns) {
        if (!found && EqualsIgnoringCase(column.name, wanted.name)) found = &column;
      }
      if (!found) {
        throw failure::DriverError(notCalendar + u"table '" + Text(table.name) + u"' has no column '" +
                                   Text(wanted.name) + u"'.");
      }
      if (const auto problem = columnProblem(*found, wanted.role)) {
        throw failure::DriverError(cannotUpdate + u"table '" + Text(table.name) + u"', column '" + Text(wanted.name) +
                                   u"' " + *problem);
      }
    }
  }
}

}  // namespace dadarivo::db
