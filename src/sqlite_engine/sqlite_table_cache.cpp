#include "sqlite_engine/sqlite_table_cache.h"

#include <sqlite3.h>

#include "data_access/ascii_case.h"
#include "sqlite_engine/sqlite_errors.h"
#include "sqlite_engine/sqlite_handles.h"

namespace dadarivo::db {

const TableInfo* SqliteTableCache::findTable(TextView tableName) {
  const Text key = asciiUppercase(tableName);
  if (const auto found = tables_.find(key); found != tables_.end()) return &found->second;

  static constexpr char kColumns[] = "SELECT name, type, pk FROM pragma_table_info(?1)";
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db_, kColumns, -1, &raw, nullptr);
  const SqliteStatement statement(raw);
  if (code != SQLITE_OK) throw sqliteFailure(db_, code, SqlitePhase::Run, path_);
  sqlite3_bind_text16(raw, 1, tableName.data(), static_cast<int>(tableName.size() * sizeof(char16_t)), SQLITE_STATIC);

  TableInfo table;
  table.name = Text(tableName);
  int keyColumns = 0;
  bool integerKey = false;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto text = [&](int column) {
      const auto* value = static_cast<const char16_t*>(sqlite3_column_text16(raw, column));
      return value ? Text(value) : Text();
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
