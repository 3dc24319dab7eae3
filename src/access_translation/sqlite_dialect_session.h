#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "access_translation/access_dialect.h"
#include "data_access/engine.h"

namespace dadarivo::db {

// What the engine did with one translated statement.
struct EngineRun {
  QueryResult result;             // the columns and rows, when they were asked for
  std::int64_t rowsChanged = -1;  // by an INSERT, UPDATE or DELETE; -1 when not known
};

// A session on a database that speaks SQLite's dialect: the embedded SQLite
// engine, or an SQLite driver through ODBC. The program's Access statements
// get their meaning here, the same way on both: the translation, "SELECT
// @@IDENTITY", the check that an INSERT ... VALUES inserted its row, the
// tables' columns (kept until the schema changes, and read again when a
// statement names what they lack) and the transaction levels. The engine
// below only runs SQLite's text and reads a table's columns.
class SqliteDialectSession : public EngineSession, private SchemaLookup {
 public:
  SqliteDialectSession(const SqliteDialectSession&) = delete;
  SqliteDialectSession& operator=(const SqliteDialectSession&) = delete;

  void execute(TextView statement) final;
  QueryResult query(TextView statement) final;

  // The outermost level is a transaction that takes the write lock at once
  // (BEGIN IMMEDIATE): a second writer waits for the first, or fails, right
  // at its start rather than half-way. Inner levels are savepoints.
  void beginTransaction() final;
  void commitTransaction() final;
  void rollbackTransaction() final;
  int transactionLevel() const final { return level_; }

  std::optional<TableDescription> describeTable(TextView table) final;
  void close() final;

  // The checks of a file just opened. Reading the schema tells an SQLite
  // file from any other, and waits out (or fails on) another program's
  // exclusive lock.
  void checkIsSqliteFile();
  // Takes the write lock and gives it back, which asks for it (waiting for
  // another writer as long as the engine waits) without touching the file,
  // and fails on a file the engine can only read.
  void checkWriteLock();

 protected:
  SqliteDialectSession() = default;
  ~SqliteDialectSession() override = default;

  // For the engine's destructor: rolls back an unfinished transaction, as
  // far as the engine lets it.
  void abandonTransaction() noexcept;

  virtual bool isOpen() const = 0;
  // Runs SQLite's text with its parameters; the rows only when asked for.
  virtual EngineRun runTranslated(const TranslatedStatement& statement, bool keepRows) = 0;
  // Runs SQLite's text without parameters or rows (transactions).
  virtual void runStatement(const Text& sql) = 0;
  // The rowid of the last row the connection inserted.
  virtual std::int64_t lastInsertedRowid() = 0;
  // A table's or view's columns as the database declares them; nothing
  // when there is none of that name.
  virtual std::optional<TableInfo> readTable(TextView table) = 0;
  // False when the database has given up the open transaction by itself
  // (a full disk, an I/O error), as SQLite may.
  virtual bool transactionStillOpen() { return true; }
  // Closes the engine's connection; its transaction is rolled back already.
  virtual void closeEngine() = 0;

 private:
  QueryResult run(TextView statement, bool keepRows);
  TranslatedStatement translate(TextView statement);
  const TableInfo* findTable(TextView tableName) override;
  void ensureOpen() const;
  // Runs `action` on the engine; when the engine gave up the open
  // transaction on the way, the level goes back to 0 and the failure says so.
  template <typename Action>
  auto onEngine(Action&& action);

  std::map<Text, TableInfo> tables_;  // by upper-case name
  std::int64_t identity_ = 0;         // the last autonumber inserted; 0 before any
  int level_ = 0;
};

}  // namespace dadarivo::db
