#include "sqlite_engine/sqlite_table_reader.h"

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

// `sql` with the table's name bound to ?1.
SqliteStatement prepareForTable(sqlite3* db, const Text& path, const char* sql, TextView tableName) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (code != SQLITE_OK) throw SqliteFailure(db, code, SqlitePhase::Run, path);
  sqlite3_bind_text16(raw, 1, tableName.data(), static_cast<int>(tableName.size() * sizeof(char16_t)), SQLITE_STATIC);
  return statement;
}

}  // namespace

std::optional<TableInfo> ReadSqliteTable(sqlite3* db, const Text& path, TextView tableName) {
  TableInfo table;
  table.name = Text(tableName);
  const SqliteStatement columns =
      prepareForTable(db, path, "SELECT name, type, pk FROM pragma_table_info(?1)", tableName);
  int keyColumns = 0;
  std::optional<std::size_t> integerKey;
  int code = SQLITE_OK;
  while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const Text declared = columnText(columns.get(), 1);
    if (sqlite3_column_int(columns.get(), 2) > 0) {
      ++keyColumns;
      if (AsciiUppercase(declared) == u"INTEGER") integerKey = table.columns.size();
    }
    table.columns.push_back({columnText(columns.get(), 0), declared, ColumnTypeFromDeclaration(declared)});
  }
  if (code != SQLITE_DONE) throw SqliteFailure(db, code, SqlitePhase::Run, path);
  if (table.columns.empty()) return std::nullopt;

  const SqliteStatement kind =
      prepareForTable(db, path, "SELECT type, wr FROM pragma_table_list WHERE name = ?1 COLLATE NOCASE", tableName);
  bool withoutRowid = false;
  if ((code = sqlite3_step(kind.get())) == SQLITE_ROW) {
    table.isView = columnText(kind.get(), 0) == u"view";
    withoutRowid = sqlite3_column_int(kind.get(), 1) != 0;
  } else if (code != SQLITE_DONE) {
    throw SqliteFailure(db, code, SqlitePhase::Run, path);
  }
  // A single INTEGER PRIMARY KEY of a rowid table is numbered by SQLite
  // itself: the autonumber.
  if (keyColumns == 1 && !withoutRowid && !table.isView) table.autonumberColumn = integerKey;
  return table;
}

}  // namespace dadarivo::db
