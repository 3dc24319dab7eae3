#include "sqlite_engine/sqlite_column_value.h"

#include <sqlite3.h>

#include "data_access/date_time_text.h"

namespace dadarivo::db {
namespace {

Value storedText(sqlite3_stmt* statement, int column) {
  const auto* units = static_cast<const char16_t*>(sqlite3_column_text16(statement, column));
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes16(statement, column)) / sizeof(char16_t);
  return Value::text(units ? Text(units, size) : Text());
}

}  // namespace

Value ReadColumnValue(sqlite3_stmt* statement, int column, const ColumnType& type) {
  const int storage = sqlite3_column_type(statement, column);
  if (storage == SQLITE_NULL) return Value();
  switch (type.kind) {
    case ColumnKind::DateTime:
      if (storage == SQLITE_TEXT) {
        const Value text = storedText(statement, column);
        if (const auto value = ParseStoredDateTime(std::get<Text>(text.data()))) return Value::dateTime(*value);
        return text;
      }
      break;
    case ColumnKind::YesNo:
      if (storage == SQLITE_INTEGER) return Value::yesNo(sqlite3_column_int64(statement, column) != 0);
      if (storage == SQLITE_FLOAT) return Value::yesNo(sqlite3_column_double(statement, column) != 0);
      break;
    case ColumnKind::Integer:
    case ColumnKind::Other:
      if (storage == SQLITE_INTEGER) return Value::integer(sqlite3_column_int64(statement, column));
      break;
    case ColumnKind::Text:
      break;
  }
  return storedText(statement, column);
}

}  // namespace dadarivo::db
