#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "sqlite_engine/sqlite_result_columns.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dadarivo::db {

// The most recently used prepared statements of one connection, by their
// SQLite text. The calendar update runs the same few statements with
// different literals a thousand times; preparing each only once keeps the
// cost per statement small.
class SqliteStatementCache {
 public:
  explicit SqliteStatementCache(sqlite3* db, std::size_t capacity = 32);
  ~SqliteStatementCache();
  SqliteStatementCache(const SqliteStatementCache&) = delete;
  SqliteStatementCache& operator=(const SqliteStatementCache&) = delete;

  struct Entry {
    std::string sql;
    sqlite3_stmt* statement;
    CachedResultColumns columns;
  };

  // The prepared statement for `sql`, reset and without bindings; nullptr
  // when SQLite cannot prepare it (its error is left on the connection and
  // its code in `code`). It stays valid until the next call.
  Entry* get(const std::string& sql, int& code);

  // Finalizes every statement (before the connection closes).
  void clear();

 private:

  sqlite3* db_;
  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace dadarivo::db
