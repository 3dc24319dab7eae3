#pragma once

#include "access_translation/column_type.h"
#include "data_access/value.h"

struct sqlite3_stmt;

namespace dadarivo::db {

// The value of one column of the current row, typed by the column's
// declared type: a date/time column gives a date/time, a yes/no column
// yes/no (any non-zero is yes), a whole-number column a number, a text
// column text. A stored value that does not fit its column's type is read
// as its text.
Value ReadColumnValue(sqlite3_stmt* statement, int column, const ColumnType& type);

}  // namespace dadarivo::db
