#pragma once

#include <sqlite3.h>

#include <memory>

namespace dadarivo::db {

// SQLite's handles, owned: a connection is closed and a statement finalised
// by whoever holds it last, on every way out.
struct CloseSqliteDatabase {
  // close_v2 finishes the close once the last statement is gone.
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using SqliteDatabase = std::unique_ptr<sqlite3, CloseSqliteDatabase>;

struct FinalizeSqliteStatement {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, FinalizeSqliteStatement>;

}  // namespace dadarivo::db
