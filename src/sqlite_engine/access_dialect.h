#pragma once

#include <cstdint>
#include <vector>

#include "common/text.h"
#include "sqlite_engine/column_type.h"
#include "sqlite_engine/translated_statement.h"
#include "sqlite_engine/translation_plan.h"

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
// A statement whose shape is in `plans` only has its literals converted;
// any other is translated in full and its plan added.
// The statement is tokenized into `tokens` and translated into `result`,
// both kept by the caller so that their storage serves the next statement.
void translateAccessSql(TextView statement, SchemaLookup& schema, std::int64_t identity, TranslationPlanCache& plans,
                        TokenizedStatement& tokens, TranslatedStatement& result);

}  // namespace dadarivo::db
