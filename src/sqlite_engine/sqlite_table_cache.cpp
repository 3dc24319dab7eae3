#include "sqlite_engine/sqlite_table_cache.h"

#include <sqlite3.h>

#include "data_access/ascii_case.h"
#include "sqlite_engine/sqlite_errors.h"
#include "sqlite_engine/sqlite_handles.h"

namespace dadarivo::db {
namespace {

Text columnText(sqlite3_stmt* statement, int column) {
  const auto* value = static_cast<const char16_t*>(sqlite3_column_text16(statement, column));
  return value ? Text(value) : Text();
}

}  // namespace

SqliteStatement SqliteTableCache::prepareForTable(const char* sql, TextView tableName) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (code != SQLITE_OK) throw sqliteFailure(db_, code, SqlitePhase::Run, path_);
  sqlite3_bind_text16(raw, 1, tableName.data(), static_cast<int>(tableName.size() * sizeof(char16_t)), SQLITE_STATIC);
  return statement;
}

const TableInfo* SqliteTableCache::findTable(TextView tableName) {
  const Text key = asciiUppercase(tableName);
  if (const auto found = tables_.find(key); found != tables_.end()) return &found->second;

  TableInfo table;
  table.name = Text(tableName);
  const SqliteStatement columns = prepareForTable("SELECT name, type, pk FROM pragma_table_info(?1)", tableName);
  int keyColumns = 0;
  std::optional<std::size_t> integerKey;
  int code = SQLITE_OK;
  while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const Text declared = columnText(columns.get(), 1);
    if (sqlite3_column_int(columns.get(), 2) > 0) {
      ++keyColumns;
      if (asciiUppercase(declared) == u"INTEGER") integerKey = table.columns.size();
    }
    table.columns.push_back({columnText(columns.get(), 0), declared, columnTypeFromDeclaration(declared)});
  }
  if (code != SQLITE_DONE) throw sqliteFailure(db_, code, SqlitePhase::Run, path_);
  if (table.columns.empty()) return nullptr;

  const SqliteStatement kind =
      prepareForTable("SELECT type, wr FROM pragma_table_list WHERE name = ?1 COLLATE NOCASE", tableName);
  bool withoutRowid = false;
  if ((code = sqlite3_step(kind.get())) == SQLITE_ROW) {
    table.isView = columnText(kind.get(), 0) == u"view";
    withoutRowid = sqlite3_column_int(kind.get(), 1) != 0;
  } else if (code != SQLITE_DONE) {
    throw sqliteFailure(db_, code, SqlitePhase::Run, path_);
  }
  // A single INTEGER PRIMARY KEY of a rowid table is numbered by SQLite
  // itself: the autonumber.
  if (keyColumns == 1 && !withoutRowid && !table.isView) table.autonumberColumn = integerKey;
  return &tables_.emplace(key, std::move(table)).first->second;
}

}  // namespace dadarivo::db
