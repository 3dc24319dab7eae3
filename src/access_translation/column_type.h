#pragma once

#include <cstdint>
#include <optional>

#include "common/text.h"
#include "data_access/table_description.h"

namespace dadarivo::db {

// What a column's declared type means for the values written into it and
// read from it.
struct ColumnType {
  ColumnKind kind = ColumnKind::Other;
  std::int64_t minimum = 0;  // Integer: the range the column holds
  std::int64_t maximum = 0;
  std::optional<std::size_t> maxLength;  // Text: at most this many UTF-16 units
};

// From a declared type in Access's names (DATETIME, YESNO, LONG, COUNTER,
// TEXT(n), MEMO, ...) or the common other spellings (DATE, TIME, BIT,
// BOOLEAN, INT, INTEGER, VARCHAR(n), LONGTEXT, ...). Case does not matter;
// an unknown or empty type is Other.
ColumnType ColumnTypeFromDeclaration(TextView declared);

}  // namespace dadarivo::db
