#pragma once

#include "access_translation/sqlite_dialect_session.h"
#include "common/text.h"
#include "sqlite_engine/sqlite_errors.h"
#include "sqlite_engine/sqlite_handles.h"
#include "sqlite_engine/sqlite_statement_cache.h"

namespace dadarivo::db {

// A connection to one SQLite file. What it shares with the ODBC engine's
// sessions (the translation, @@IDENTITY, the row check, the tables' columns,
// the transaction levels) is SqliteDialectSession's; this is SQLite's part.
class SqliteSession final : public SqliteDialectSession {
 public:
  // `path` names the file in messages.
  SqliteSession(SqliteDatabase db, Text path);
  ~SqliteSession() override;  // rolls back an unfinished transaction

  // Runs SQLite's own statement text, without translation (for the checks
  // made when the file opens).
  void runNative(const char* sql);
  // Whether SQLite opened the file read-only.
  bool isReadOnly() const;

 private:
  bool isOpen() const override { return db_ != nullptr; }
  EngineRun runTranslated(const TranslatedStatement& statement, bool keepRows) override;
  void runStatement(const Text& sql) override;
  std::int64_t lastInsertedRowid() override;
  std::optional<TableInfo> readTable(TextView table) override;
  bool transactionStillOpen() override;
  void closeEngine() override;

  [[noreturn]] void fail(int code, SqlitePhase phase);

  SqliteDatabase db_;
  Text path_;
  SqliteStatementCache statements_;
};

}  // namespace dadarivo::db
