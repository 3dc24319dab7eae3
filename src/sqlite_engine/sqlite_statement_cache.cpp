#include "sqlite_engine/sqlite_statement_cache.h"

#include <sqlite3.h>

namespace dadarivo::db {

SqliteStatementCache::SqliteStatementCache(sqlite3* db, std::size_t capacity) : db_(db), capacity_(capacity) {}

SqliteStatementCache::~SqliteStatementCache() { clear(); }

SqliteStatementCache::Entry* SqliteStatementCache::get(const std::string& sql, int& code) {
  code = SQLITE_OK;
  if (const auto found = index_.find(sql); found != index_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
    return &*found->second;
  }
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                            nullptr);
  if (code != SQLITE_OK || !statement) {
    sqlite3_finalize(statement);
    if (code == SQLITE_OK) code = SQLITE_ERROR;  // text without a statement
    return nullptr;
  }
  entries_.push_front(Entry{sql, statement, CachedResultColumns()});
  index_.emplace(sql, entries_.begin());
  if (entries_.size() > capacity_) {
    index_.erase(entries_.back().sql);
    sqlite3_finalize(entries_.back().statement);
    entries_.pop_back();
  }
  return &entries_.front();
}

void SqliteStatementCache::clear() {
  for (Entry& entry : entries_) sqlite3_finalize(entry.statement);
  entries_.clear();
  index_.clear();
}

}  // namespace dadarivo::db
