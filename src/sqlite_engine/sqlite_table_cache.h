#pragma once

#include <map>

#include "common/text.h"
#include "access_translation/access_dialect.h"
#include "sqlite_engine/sqlite_handles.h"

namespace dadarivo::db {

// The tables of one connection with their columns and declared types, read
// from SQLite once and kept until the schema changes through the
// connection.
class SqliteTableCache final : public SchemaLookup {
 public:
  SqliteTableCache(sqlite3* db, const Text& path) : db_(db), path_(path) {}

  const TableInfo* findTable(TextView tableName) override;
  void clear() { tables_.clear(); }
  bool empty() const { return tables_.empty(); }

 private:
  // `sql` with the table's name bound to ?1.
  SqliteStatement prepareForTable(const char* sql, TextView tableName);

  sqlite3* db_;
  const Text& path_;
  std::map<Text, TableInfo> tables_;  // by upper-case name
};

}  // namespace dadarivo::db
