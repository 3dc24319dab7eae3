#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sqlite_engine/literal_conversion.h"

namespace dadarivo::db {

enum class StatementKind { Select, Insert, Update, Delete, Definition, Other };

// An Access statement made ready for SQLite.
struct TranslatedStatement {
  StatementKind kind = StatementKind::Other;
  // SQLite text with a "?" for each parameter; statements that differ only
  // in their literals give the same text. It is `shared` when the shape's
  // plan has it (made once, not written for each statement), else `sql`.
  std::string sql;
  std::shared_ptr<const std::string> shared;
  const std::string& text() const { return shared ? *shared : sql; }
  std::vector<SqlValue> parameters;
  // "SELECT @@IDENTITY" alone: answered without SQLite.
  bool isIdentityQuery = false;
  // An INSERT into a table with an autonumber column.
  bool insertsAutonumber = false;
};

}  // namespace dadarivo::db
