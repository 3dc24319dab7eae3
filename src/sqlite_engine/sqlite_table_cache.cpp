#include "sqlite_engine/sqlite_table_cache.h"

#include <sqlite3.h>

#include <memory>

#include "data_access/ascii_case.h"
#include "sqlite_engine/sqlite_errors.h"

namespace dadarivo::db {

const TableInfo* SqliteTableCache::findTable(TextView tableName) {
  const Text key = asciiUppercase(tableName);
  if (const auto found = tables_.find(key); found != tables_.end()) return &found->second;

  static constexpr char kColumns[] = "SELECT name, type, pk FROM pragma_table_info(?1)";
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db_, kColumns, -1, &raw, nullptr);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  if (code != SQLITE_OK) throw sqliteFailure(db_, code, SqlitePhase::Run, path_);
  const std::string name = toUtf8(tableName);
  sqlite3_bind_text(raw, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);

  TableInfo table;
  table.name = Text(tableName);
  int keyColumns = 0;
  bool integerKey = false;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto text = [&](int column) {
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
      return value ? fromUtf8(value) : Text();
    };
    ColumnInfo column{text(0), columnTypeFromDeclaration(text(1))};
    if (sqlite3_column_int(raw, 2) > 0) {
      ++keyColumns;
      integerKey = asciiUppercase(text(1)) == u"INTEGER";
    }
    table.columns.push_back(std::move(column));
  }
  if (code != SQLITE_DONE) throw sqliteFailure(db_, code, SqlitePhase::Run, path_);
  if (table.columns.empty()) return nullptr;
  // A single INTEGER PRIMARY KEY is numbered by SQLite itself: the autonumber.
  table.hasAutonumber = keyColumns == 1 && integerKey;
  return &tables_.emplace(key, std::move(table)).first->second;
}

}  // namespace dadarivo::db
