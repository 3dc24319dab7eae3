#pragma once

#include "access_translation/column_type.h"
#include "data_access/value.h"
#include "odbc_engine/odbc_api.h"

namespace dadarivo::db::odbc {

// What a result column holds, from the driver's SQL type and, where that is
// only "characters", from the type the column was declared with.
ColumnKind ColumnKindOf(SQLSMALLINT sqlType, TextView declaredType);

// A value the driver delivered as text, typed by its column's kind: Null
// stays Null; a yes/no, whole number or date/time that does not read as one
// stays text.
Value ValueFromDriverText(const std::optional<Text>& text, ColumnKind kind);

}  // namespace dadarivo::db::odbc
