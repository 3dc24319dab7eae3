#pragma once

#include <optional>

#include "access_translation/access_dialect.h"
#include "common/text.h"

struct sqlite3;

namespace dadarivo::db {

// A table's (or view's) columns with their declared types, as SQLite
// declares them; nothing when there is no such table. `path` names the file
// in messages.
std::optional<TableInfo> ReadSqliteTable(sqlite3* db, const Text& path, TextView tableName);

}  // namespace dadarivo::db
