#pragma once

#include <cstdint>
#include <vector>

#include "common/text.h"
#include "access_translation/column_type.h"
#include "access_translation/literal_conversion.h"

namespace dadarivo::db {

struct ColumnInfo {
  Text name;
  ColumnType type;
};

struct TableInfo {
  Text name;
  std::vector<ColumnInfo> columns;
  bool hasAutonumber = false;

  // Matched without regard to case; nullptr when there is none.
  const ColumnInfo* findColumn(TextView columnName) const;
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
};

// Gives an Access statement its meaning on SQLite, translating only where
// the dialects differ:
// - #M/D/YYYY# date literals become the stored date text;
// - in INSERT ... VALUES and UPDATE ... SET, each literal that stands alone
//   as a value is converted to its column's type;
// - @@IDENTITY becomes `identity`, True and False become -1 and 0;
// - "text" is a quoted text, as in Access;
// - literals of queries and data changes become parameters.
// Throws a syntax error for what it cannot give its meaning to (an unknown
// table or column in an INSERT or UPDATE, "&", LIKE, a second statement).
TranslatedStatement translateAccessSql(TextView statement, SchemaLookup& schema, std::int64_t identity);

}  // namespace dadarivo::db
