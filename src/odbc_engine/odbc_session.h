#pragma once

#include <optional>
#include <string>

#include "access_translation/sqlite_dialect_session.h"
#include "odbc_engine/odbc_connection.h"

namespace dadarivo::db::odbc {

// A connection through a driver that speaks SQLite's dialect (the SQLite3
// ODBC driver): the program's statements are translated as for the
// embedded engine, by SqliteDialectSession; this is the driver's part.
class OdbcSession final : public SqliteDialectSession {
 public:
  explicit OdbcSession(DriverConnection connection) : connection_(std::move(connection)) {}
  ~OdbcSession() override;  // rolls back an unfinished transaction

  // The name of the file the driver opened, in SQLite's form (see
  // SqliteFileName); nothing when the driver does not tell.
  std::optional<std::string> mainFileName();

 private:
  bool isOpen() const override { return connection_.isOpen(); }
  EngineRun runTranslated(const TranslatedStatement& statement, bool keepRows) override;
  void runStatement(const Text& sql) override;
  std::int64_t lastInsertedRowid() override;
  std::optional<TableInfo> readTable(TextView table) override;
  void closeEngine() override { connection_.disconnect(); }

  DriverConnection connection_;
};

// A connection through the Access driver, which speaks the program's
// dialect itself: statements go to it exactly as written, and the driver
// answers @@IDENTITY. It has no savepoints, so undoing an inner
// transaction level undoes the whole transaction, and says so.
class AccessDriverSession final : public EngineSession {
 public:
  explicit AccessDriverSession(DriverConnection connection) : connection_(std::move(connection)) {}
  ~AccessDriverSession() override;  // rolls back an unfinished transaction

  void execute(TextView statement) override;
  QueryResult query(TextView statement) override;
  // The outermost level is the driver's transaction (automatic commit off).
  void beginTransaction() override;
  void commitTransaction() override;
  void rollbackTransaction() override;
  int transactionLevel() const override { return level_; }
  std::optional<TableDescription> describeTable(TextView table) override;
  void close() override;

 private:
  void endTransaction(SQLSMALLINT completion);
  void ensureOpen() const;

  DriverConnection connection_;
  int level_ = 0;
};

}  // namespace dadarivo::db::odbc
