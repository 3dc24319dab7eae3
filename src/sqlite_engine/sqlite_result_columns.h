#pragma once

#include <memory>
#include <vector>

#include "common/text.h"
#include "sqlite_engine/column_type.h"

struct sqlite3_stmt;

namespace dadarivo::db {

// The columns of a prepared statement's rows: their names as a record set
// shows them (shared with every result, so a query copies none) and the
// types their declarations give.
struct ResultColumns {
  std::shared_ptr<const std::vector<Text>> names;
  std::vector<ColumnType> types;
};

// A statement's columns, read once for each time SQLite prepared it: when
// its schema changes, SQLite prepares it anew and its columns are read
// again.
class CachedResultColumns {
 public:
  const ResultColumns& of(sqlite3_stmt* statement);

 private:
  ResultColumns columns_;
  int preparedAt_ = -1;  // SQLite's count of new preparations, when read
};

}  // namespace dadarivo::db
