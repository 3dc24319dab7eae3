#pragma once

#include <cstdint>
#include <string>

#include "common/text.h"
#include "sqlite_engine/access_dialect.h"
#include "data_access/engine.h"
#include "sqlite_engine/sqlite_errors.h"
#include "sqlite_engine/sqlite_statement_cache.h"
#include "sqlite_engine/sqlite_table_cache.h"
#include "sqlite_engine/translation_plan.h"

struct sqlite3;

namespace dadarivo::db {

// A connection to one SQLite file, speaking the Access dialect through the
// translation of access_dialect.h.
class SqliteSession final : public EngineSession {
 public:
  // Takes over `db`; `path` names the file in messages.
  SqliteSession(sqlite3* db, Text path);
  ~SqliteSession() override;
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

  std::optional<std::vector<Text>> tableColumns(TextView table) override;
  void close() override;

  sqlite3* handle() const { return db_; }
  const Text& path() const { return path_; }

  // Runs SQLite's own statement text, without translation (for the checks
  // made when the file opens and for transactions).
  void runNative(const char* sql);
  // As runNative, through the statement cache: for the savepoints that
  // come and go with every nested transaction.
  void runPrepared(const std::string& sql);

  // Throws the error for a failed SQLite call. When SQLite had to give up
  // the whole transaction by itself (a full disk, an I/O error), the level
  // goes back to 0 and the message says so.
  [[noreturn]] void fail(int code, SqlitePhase phase);

 private:
  QueryResult run(TextView statement, bool keepRows);
  // The translation lives in translated_ until the next statement.
  const TranslatedStatement& translate(TextView statement);
  // The tables and the translation plans made from them go together.
  void forgetSchema();
  void ensureOpen() const;
  std::string savepointName(int level) const;

  sqlite3* db_;
  Text path_;
  SqliteStatementCache statements_;
  SqliteTableCache tables_;
  TranslationPlanCache plans_;
  // Kept from one statement to the next for their storage.
  TokenizedStatement tokens_;
  TranslatedStatement translated_;
  std::int64_t identity_ = 0;  // the last autonumber inserted; 0 before any
  int level_ = 0;
};

}  // namespace dadarivo::db
