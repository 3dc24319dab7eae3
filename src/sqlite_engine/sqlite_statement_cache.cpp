#include "sqlite_engine/sqlite_statement_cache.h"

namespace dadarivo::db {

sqlite3_stmt* SqliteStatementCache::get(const Text& sql, int& code) {
  code = SQLITE_OK;
  if (const auto found = statements_.find(sql); found != statements_.end()) return found->second.get();
  sqlite3_stmt* raw = nullptr;
  code = sqlite3_prepare16_v3(db_, sql.data(), static_cast<int>(sql.size() * sizeof(char16_t)),
                              SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  SqliteStatement statement(raw);
  if (code != SQLITE_OK) return nullptr;
  if (!statement) {
    code = SQLITE_ERROR;  // a text without a statement
    return nullptr;
  }
  if (statements_.size() >= kCapacity) statements_.clear();
  return statements_.emplace(sql, std::move(statement)).first->second.get();
}

}  // namespace dadarivo::db
