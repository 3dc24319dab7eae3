#pragma once

#include <unordered_map>

#include "common/text.h"
#include "sqlite_engine/sqlite_handles.h"

namespace dadarivo::db {

// The prepared statements of one connection, by their SQLite text. The
// update runs the same few statements with different parameters some two
// thousand times; preparing each text once halves the whole run (see
// bench/update_vs_sqlite3.py).
class SqliteStatementCache {
 public:
  explicit SqliteStatementCache(sqlite3* db) : db_(db) {}

  // The statement for `sql`, prepared on first use; nullptr when SQLite
  // cannot prepare it (its error is left on the connection, its code in
  // `code`). The statement stays with the cache: callers reset it after use.
  sqlite3_stmt* get(const Text& sql, int& code);

  // Finalises every statement, before the connection closes. A change of
  // the schema needs no clearing: SQLite prepares a statement anew when it
  // next runs.
  void clear() { statements_.clear(); }

 private:
  // Far more texts than the program runs; past it the cache starts again
  // rather than grow without end.
  static constexpr std::size_t kCapacity = 64;

  sqlite3* db_;
  // Hashed: the texts are long and many share their first part, which a
  // sorted map compares again at every level.
  std::unordered_map<Text, SqliteStatement> statements_;
};

// Leaves a statement of the cache ready for its next use however its run
// ended: a statement left running would hold the file's lock.
class ResetStatementOnExit {
 public:
  explicit ResetStatementOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetStatementOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetStatementOnExit(const ResetStatementOnExit&) = delete;
  ResetStatementOnExit& operator=(const ResetStatementOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace dadarivo::db
