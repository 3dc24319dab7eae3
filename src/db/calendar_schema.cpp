#include "db/calendar_schema.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "db/ascii_case.h"
#include "db/db_errors.h"
#include "db/engine_session.h"
#include "db/sqlite_library.h"
#include "db/sqlite_uri.h"
#include "errors/error_numbers.h"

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
constexpr std::u16string_view kIndexes =
    u"CREATE INDEX DatesDateKey ON Dates (DateKey);\n"
    u"CREATE INDEX EventDatesEventDate ON EventDates (EventDate);\n";

Text schemaStatements() {
  Text sql = u"BEGIN;\n";
  for (const CalendarTable& table : kTables) {
    sql += u"CREATE TABLE " + Text(table.name) + u" (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      if (i > 0) sql += u", ";
      sql += Text(table.columns[i].name) + u" " + Text(table.columns[i].declaration);
    }
    sql += u");\n";
  }
  sql += kIndexes;
  sql += u"COMMIT;\n";
  return sql;
}

void writeSchema(const std::filesystem::path& file, const Text& shown) {
  configureSqliteLibrary();
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(sqliteFileUri(fromUtf8(file.string())).c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
  if (code == SQLITE_OK) code = sqlite3_exec(db, toUtf8(schemaStatements()).c_str(), nullptr, nullptr, nullptr);
  const Text message = db ? fromUtf8(sqlite3_errmsg(db)) : fromUtf8(sqlite3_errstr(code));
  if (code != SQLITE_OK && db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  const int closed = sqlite3_close(db);
  if (code != SQLITE_OK || closed != SQLITE_OK) {
    throw failure::driverError(u"Could not create the calendar database '" + shown + u"': " + message + u".");
  }
}

}  // namespace

std::span<const CalendarTable> CalendarTables() { return kTables; }

void CreateCalendarDatabase(const std::filesystem::path& file) {
  const Text shown = fromUtf8(file.string());
  // Claiming the name with O_EXCL refuses an existing file (or link) even
  // when another program creates it at the same moment.
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    if (errno == EEXIST) {
      throw errors::ProgramError(errors::number::kFileAlreadyExists, u"The file '" + shown + u"' already exists.");
    }
    throw failure::driverError(u"Could not create '" + shown + u"': " + fromUtf8(std::strerror(errno)) + u".");
  }
  ::close(descriptor);
  try {
    writeSchema(file, shown);
  } catch (...) {
    // No half-made database stays behind.
    std::error_code ignored;
    std::filesystem::remove(file.string() + "-journal", ignored);
    std::filesystem::remove(file, ignored);
    throw;
  }
}

void CheckCalendarSchema(EngineSession& session, const Text& path) {
  const Text notCalendar = u"The file '" + path + u"' is not a calendar database: ";
  for (const CalendarTable& table : kTables) {
    const auto columns = session.tableColumns(table.name);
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
