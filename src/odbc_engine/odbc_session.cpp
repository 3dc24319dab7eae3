#include "odbc_engine/odbc_session.h"

#include "data_access/access_errors.h"
#include "odbc_engine/odbc_catalog.h"
#include "odbc_engine/odbc_diagnostics.h"
#include "odbc_engine/odbc_statement.h"

namespace dadarivo::db::odbc {
namespace {

void check(SQLRETURN result, const Handle& handle, TextView context) {
  if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) throw DiagnosticsOf(handle.type(), handle.get(), context);
}

}  // namespace

OdbcSession::~OdbcSession() {
  if (connection_.isOpen()) abandonTransaction();
}

EngineRun OdbcSession::runTranslated(const TranslatedStatement& statement, bool keepRows) {
  return RunOnDriver(connection_.handle(), statement.sql, statement.parameters, keepRows);
}

void OdbcSession::runStatement(const Text& sql) { RunOnDriver(connection_.handle(), sql, {}, false); }

std::int64_t OdbcSession::lastInsertedRowid() {
  const EngineRun last = RunOnDriver(connection_.handle(), u"SELECT last_insert_rowid()", {}, true);
  if (!last.result.rows.empty() && !last.result.rows.front().empty()) {
    if (const auto* number = std::get_if<std::int64_t>(&last.result.rows.front().front().data())) return *number;
  }
  throw failure::DriverError(u"The driver did not tell the number of the row just inserted.");
}

std::optional<std::string> OdbcSession::mainFileName() {
  // As hexadecimal digits, so that a name's bytes arrive as they are, also
  // when they are no UTF-8; after an "x", so that they stay a text.
  EngineRun listed;
  try {
    listed = RunOnDriver(connection_.handle(), u"SELECT 'x' || hex(file) FROM pragma_database_list WHERE name = 'main'",
                         {}, true);
  } catch (const errors::ProgramError&) {
    return std::nullopt;
  }
  if (listed.result.rows.empty() || listed.result.rows.front().empty()) return std::nullopt;
  const Value& value = listed.result.rows.front().front();
  const auto* digits = std::get_if<Text>(&value.data());
  if (!digits || digits->empty() || digits->size() % 2 != 1) return std::nullopt;
  std::string name;
  for (std::size_t i = 1; i < digits->size(); i += 2) {
    const auto nibble = [](char16_t unit) -> int {
      if (unit >= u'0' && unit <= u'9') return unit - u'0';
      if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
      return -1;
    };
    const int high = nibble((*digits)[i]);
    const int low = nibble((*digits)[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    name += static_cast<char>(high * 16 + low);
  }
  return name;
}

std::optional<TableInfo> OdbcSession::readTable(TextView table) {
  return ReadCatalogTable(connection_.handle(), table);
}

AccessDriverSession::~AccessDriverSession() {
  // An unfinished transaction is rolled back, not left to chance.
  if (connection_.isOpen() && level_ > 0) SQLEndTran(SQL_HANDLE_DBC, connection_.handle().get(), SQL_ROLLBACK);
}

void AccessDriverSession::ensureOpen() const {
  if (!connection_.isOpen()) throw failure::ObjectClosed();
}

void AccessDriverSession::execute(TextView statement) {
  ensureOpen();
  RunOnDriver(connection_.handle(), Text(statement), {}, false);
}

QueryResult AccessDriverSession::query(TextView statement) {
  ensureOpen();
  return RunOnDriver(connection_.handle(), Text(statement), {}, true).result;
}

void AccessDriverSession::beginTransaction() {
  ensureOpen();
  if (level_ == 0) {
    check(SQLSetConnectAttr(connection_.handle().get(), SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER),
          connection_.handle(), u"The driver could not begin a transaction.");
  }
  ++level_;
}

void AccessDriverSession::endTransaction(SQLSMALLINT completion) {
  const SQLRETURN ended = SQLEndTran(SQL_HANDLE_DBC, connection_.handle().get(), completion);
  level_ = 0;
  SQLSetConnectAttr(connection_.handle().get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                    SQL_IS_UINTEGER);
  check(ended, connection_.handle(),
        completion == SQL_COMMIT ? u"The driver could not commit the transaction."
                                 : u"The driver could not roll back the transaction.");
}

void AccessDriverSession::commitTransaction() {
  ensureOpen();
  if (level_ == 0) throw failure::NoTransaction();
  if (level_ == 1) {
    endTransaction(SQL_COMMIT);
    return;
  }
  --level_;
}

void AccessDriverSession::rollbackTransaction() {
  ensureOpen();
  if (level_ == 0) throw failure::NoTransaction();
  const bool inner = level_ > 1;
  endTransaction(SQL_ROLLBACK);
  if (inner) {
    throw failure::DriverError(
        u"The driver cannot undo part of a transaction; the whole open transaction was rolled back.");
  }
}

std::optional<TableDescription> AccessDriverSession::describeTable(TextView table) {
  ensureOpen();
  const std::optional<TableInfo> info = ReadCatalogTable(connection_.handle(), table);
  if (!info) return std::nullopt;
  return info->description();
}

void AccessDriverSession::close() {
  ensureOpen();
  if (level_ > 0) SQLEndTran(SQL_HANDLE_DBC, connection_.handle().get(), SQL_ROLLBACK);
  level_ = 0;
  connection_.disconnect();
}

}  // namespace dadarivo::db::odbc
