#include "support/sqlite_file.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace dadarivo::testing {

SqliteFile::SqliteFile(const std::filesystem::path& file) {
  if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + file.string() + ": " + message);
  }
}

SqliteFile::~SqliteFile() { sqlite3_close_v2(db_); }

void SqliteFile::execute(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error(sql + ": " + text);
  }
}

std::vector<SqliteFile::Row> SqliteFile::rows(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
  }
  std::vector<Row> result;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        row.emplace_back();
      } else {
        row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
      }
    }
    result.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
  return result;
}

std::string SqliteFile::value(const std::string& sql) {
  const auto result = rows(sql);
  if (result.empty() || result.front().empty()) return "(none)";
  return result.front().front().value_or("NULL");
}

std::string SqliteFile::storedType(const std::string& sql) { return value("SELECT typeof((" + sql + "))"); }

std::int64_t SqliteFile::number(const std::string& sql) {
  const auto result = rows(sql);
  if (result.empty() || result.front().empty() || !result.front().front()) {
    throw std::runtime_error(sql + ": no number");
  }
  return std::stoll(*result.front().front());
}

std::int64_t SqliteFile::count(const std::string& table) { return number("SELECT COUNT(*) FROM " + table); }

std::string StoredDate(TextView dayKey) {
  int month = 0;
  int day = 0;
  int year = 0;
  if (std::sscanf(ToUtf8(dayKey).c_str(), "%d/%d/%d", &month, &day, &year) != 3) {
    throw std::invalid_argument("not a day key: " + ToUtf8(dayKey));
  }
  char stored[16];
  std::snprintf(stored, sizeof stored, "%04d-%02d-%02d", year, month, day);
  return stored;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

}  // namespace dadarivo::testing
