#pragma once

#include <cstdint>

#include "common/text.h"
#include "data_access/engine.h"
#include "sqlite_engine/sqlite_errors.h"
#include "sqlite_engine/sqlite_handles.h"
#include "sqlite_engine/sqlite_statement_cache.h"
#include "sqlite_engine/sqlite_table_cache.h"

namespace dadarivo::db {

// A connection to one SQLite file, speaking the Access dialect through the
// translation of access_dialect.h.
class SqliteSession final : public EngineSession {
 public:
  // `path` names the file in messages.
  SqliteSession(SqliteDatabase db, Text path);
  ~SqliteSession() override;  // rolls back an unfinished transaction
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  void execute(TextView statement) override;
  QueryResult query(TextView statement) override;

  // The outermost level is a transaction that takes the write lock at once
  // (so it waits for, or fails on, another writer right away); inner levels
  // are savepoints.
  void beginTransaction() override;
  void commitTransaction() override;
  void rollbackTransaction() override;
  int transactionLevel() const override { return level_; }

  std::optional<TableDescription> describeTable(TextView table) override;
  void close() override;

  // Runs SQLite's own statement text, without translation (for the checks
  // made when the file opens and for transactions).
  void runNative(const char* sql);
  // Whether SQLite opened the file read-only.
  bool isReadOnly() const;

 private:
  QueryResult run(TextView statement, bool keepRows);
  TranslatedStatement translate(TextView statement);
  void ensureOpen() const;
  // Throws the error for a failed SQLite call. When SQLite had to give up
  // the whole transaction by itself (a full disk, an I/O error), the level
  // goes back to 0 and the message says so.
  [[noreturn]] void fail(int code, SqlitePhase phase);

  SqliteDatabase db_;
  Text path_;
  SqliteStatementCache statements_;
  SqliteTableCache tables_;
  std::int64_t identity_ = 0;  // the last autonumber inserted; 0 before any
  int level_ = 0;
};

}  // namespace dadarivo::db
