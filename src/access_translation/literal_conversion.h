#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "common/text.h"
#include "access_translation/column_type.h"
#include "data_access/value.h"

namespace dadarivo::db {

// A value handed to the engine beside the statement: Null, a whole number
// or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, Text>;

// A literal of the statement that stands alone as a value written into a
// column: a quoted text, a number (with its sign) or a #date#.
struct Literal {
  enum class Kind { Text, Number, Date } kind;
  TextView text;                 // the quoted text, or the number with its sign
  std::optional<DateTime> date;  // Date: the checked date
};

// Converts a literal to the value the column stores. Throws "Data type
// mismatch in criteria expression." when it does not convert (an empty text
// into a date, yes/no or number column included) and a data overflow error
// for a number out of the column's range or a text longer than its size.
SqlValue ConvertLiteral(const Literal& literal, const ColumnType& column, TextView columnName);

}  // namespace dadarivo::db
