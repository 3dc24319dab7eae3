#include "raw_database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace dadarivo::testing {

RawDatabase::RawDatabase(const std::filesystem::path& file) {
  if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + file.string() + ": " + message);
  }
}

RawDatabase::~RawDatabase() { sqlite3_close_v2(db_); }

void RawDatabase::execute(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error(sql + ": " + text);
  }
}

std::vector<RawDatabase::Row> RawDatabase::rows(const std::string& sql) {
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

std::string RawDatabase::value(const std::string& sql) {
  const auto result = rows(sql);
  if (result.empty() || result.front().empty()) return "(none)";
  return result.front().front().value_or("NULL");
}

std::string RawDatabase::storedType(const std::string& sql) { return value("SELECT typeof((" + sql + "))"); }

}  // namespace dadarivo::testing
