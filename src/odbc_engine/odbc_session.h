#pragma once

#include <cstdint>
#include <map>

#include "access_translation/access_dialect.h"
#include "data_access/engine.h"
#include "odbc_engine/odbc_handle.h"

namespace dadarivo::db::odbc {

// The tables of one ODBC connection as the driver's catalog describes them,
// read once per table and kept until the schema changes through the
// connection.
class CatalogTables final : public SchemaLookup {
 public:
  explicit CatalogTables(const Handle& connection) : connection_(connection) {}
  const TableInfo* findTable(TextView tableName) override;
  void clear() { tables_.clear(); }

 private:
  const Handle& connection_;
  std::map<Text, TableInfo> tables_;  // by upper-case name
};

// One open ODBC connection.
class OdbcSession final : public EngineSession {
 public:
  // `translated`: the driver gets the statements translated, not as written.
  OdbcSession(Handle environment, Handle connection, bool translated);
  ~OdbcSession() override;
  OdbcSession(const OdbcSession&) = delete;
  OdbcSession& operator=(const OdbcSession&) = delete;

  void execute(TextView statement) override;
  QueryResult query(TextView statement) override;

  // The outermost level is the driver's transaction (automatic commit off);
  // inner levels are savepoints where the statements are translated. An
  // Access driver has none, so undoing an inner level there undoes the
  // whole transaction and says so.
  void beginTransaction() override;
  void commitTransaction() override;
  void rollbackTransaction() override;
  int transactionLevel() const override { return level_; }

  std::optional<TableDescription> describeTable(TextView table) override;
  void close() override;

 private:
  QueryResult run(TextView statement, bool keepRows);
  QueryResult runTranslated(TextView statement, bool keepRows);
  // `rowsChanged`, when given, receives the number of rows the statement changed.
  QueryResult runOnDriver(const Text& sql, const std::vector<SqlValue>& parameters, bool keepRows,
                          SQLLEN* rowsChanged = nullptr);
  void runPlain(const Text& sql);
  void endTransaction(SQLSMALLINT completion);
  void ensureOpen() const;

  Handle environment_;
  Handle connection_;
  bool translated_;
  CatalogTables tables_;
  std::int64_t identity_ = 0;  // translated only: the last autonumber inserted
  int level_ = 0;
};

}  // namespace dadarivo::db::odbc
