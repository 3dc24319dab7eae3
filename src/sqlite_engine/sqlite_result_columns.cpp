#include "sqlite_engine/sqlite_result_columns.h"

#include <sqlite3.h>

namespace dadarivo::db {

const ResultColumns& CachedResultColumns::of(sqlite3_stmt* statement) {
  const int prepared = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
  if (columns_.names && prepared == preparedAt_) return columns_;

  const int count = sqlite3_column_count(statement);
  auto names = std::make_shared<std::vector<Text>>();
  names->reserve(static_cast<std::size_t>(count));
  columns_.types.clear();
  columns_.types.reserve(static_cast<std::size_t>(count));
  for (int column = 0; column < count; ++column) {
    const char* name = sqlite3_column_name(statement, column);
    const char* declared = sqlite3_column_decltype(statement, column);
    names->push_back(name ? fromUtf8(name) : Text());
    columns_.types.push_back(columnTypeFromDeclaration(declared ? fromUtf8(declared) : Text()));
  }
  columns_.names = std::move(names);
  preparedAt_ = prepared;
  return columns_;
}

}  // namespace dadarivo::db
