#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/text.h"
#include "access_translation/column_type.h"
#include "access_translation/literal_conversion.h"
#include "data_access/table_description.h"

namespace dadarivo::db {

struct ColumnInfo {
  Text name;
  Text declaredType;
  ColumnType type;
};

struct TableInfo {
  Text name;
  std::vector<ColumnInfo> columns;
  bool isView = false;
  // The column SQLite numbers itself (the rowid's INTEGER PRIMARY KEY), or
  // none.
  std::optional<std::size_t> autonumberColumn;
  bool hasAutonumber() const { return autonumberColumn.has_value(); }

  // Matched without regard to case; nullptr when there is none.
  const ColumnInfo* findColumn(TextView columnName) const;
  // The table as the engine interface tells it.
  TableDescription description() const;
};

// Where the translation finds the tables it converts values for.
class SchemaLookup {
 public:
  // nullptr when there is no such table.
  virtual const TableInfo* findTable(TextView tableName) = 0;

 protected:
  ~SchemaLookup() = default;
};

enum class StatementKind { Select, Insert, Update, Delete, Definition, Other };

// An Access statement made ready for SQLite.
struct TranslatedStatement {
  StatementKind kind = StatementKind::Other;
  // SQLite text with a "?" for each parameter.
  Text sql;
  std::vector<SqlValue> parameters;
  // "SELECT @@IDENTITY" alone: answered without SQLite.
  bool isIdentityQuery = false;
  // An INSERT into a table with an autonumber column.
  bool insertsAutonumber = false;
  // INSERT ... VALUES: the table that must receive a row.
  std::optional<Text> insertsRowInto;
};

// The collation under which a column compared with a #date# literal is
// compared as a date: a day is the same value written "M/D/YYYY",
// "YYYY-MM-DD" or "YYYY-MM-DD 00:00:00". The session registers it.
inline constexpr char16_t kDateCollation[] = u"ACCESSDATE";
// A stored or written date/time in the one form the collation compares:
// the stored form, without a midnight time; any other text unchanged.
Text ComparableDateText(TextView text);

// Gives an Access statement its meaning on SQLite, translating only where
// the dialects differ:
// - #M/D/YYYY# date literals become the stored date text;
// - in INSERT ... VALUES and UPDATE ... SET, each literal that stands alone
//   as a value is converted to its column's type;
// - @@IDENTITY becomes `identity`, True and False become -1 and 0;
// - "text" is a quoted text, as in Access;
// - a column compared with = to a #date# finds the day however it is
//   stored: a date column both as a day and as the day at midnight, any
//   other column (a date declared as text) under kDateCollation;
// - literals of queries and data changes become parameters.
// Throws a syntax error for what it cannot give its meaning to (an unknown
// table or column in an INSERT or UPDATE, "&", LIKE, a second statement).
TranslatedStatement TranslateAccessSql(TextView statement, SchemaLookup& schema, std::int64_t identity);

}  // namespace dadarivo::db
