#include "odbc_engine/odbc_session.h"

#include <string>

#include "data_access/access_errors.h"
#include "errors/error_numbers.h"
#include "odbc_engine/odbc_column_value.h"
#include "odbc_engine/odbc_diagnostics.h"

namespace dadarivo::db::odbc {
namespace {

void check(SQLRETURN result, const Handle& handle, TextView context) {
  if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) throw diagnosticsOf(handle.type(), handle.get(), context);
}

// A column's whole value as text, fetched piece by piece; nothing for Null.
std::optional<Text> columnText(const Handle& statement, SQLUSMALLINT column) {
  Text text;
  SQLWCHAR buffer[1024];
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN result = SQLGetData(statement.get(), column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
    if (result == SQL_NO_DATA) break;
    check(result, statement, u"The driver could not deliver a value.");
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    const std::size_t capacity = sizeof buffer / sizeof buffer[0] - 1;
    const bool whole = result == SQL_SUCCESS;
    const std::size_t units =
        whole && indicator != SQL_NO_TOTAL ? static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR) : capacity;
    text += fromWide(buffer, std::min(units, capacity));
    if (whole) break;
  }
  return text;
}

struct ResultColumn {
  Text name;
  ColumnKind kind;
};

std::vector<ResultColumn> describeColumns(const Handle& statement) {
  SQLSMALLINT count = 0;
  check(SQLNumResultCols(statement.get(), &count), statement, u"The driver could not describe the result.");
  std::vector<ResultColumn> columns;
  for (SQLUSMALLINT column = 1; column <= count; ++column) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    check(SQLDescribeColW(statement.get(), column, name, 256, &nameLength, &sqlType, &size, &digits, &nullable),
          statement, u"The driver could not describe the result.");
    SQLWCHAR typeName[128] = {};
    SQLSMALLINT typeNameBytes = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(statement.get(), column, SQL_DESC_TYPE_NAME, typeName, sizeof typeName,
                                        &typeNameBytes, nullptr))) {
      typeNameBytes = 0;
    }
    const auto typeUnits = std::min<std::size_t>(static_cast<std::size_t>(typeNameBytes) / sizeof(SQLWCHAR), 127);
    columns.push_back({fromWide(name, std::min<std::size_t>(static_cast<std::size_t>(nameLength), 255)),
                       columnKindOf(sqlType, fromWide(typeName, typeUnits))});
  }
  return columns;
}

// Keeps the bound values alive until the statement has run.
struct BoundParameters {
  std::vector<Text> texts;
  std::vector<std::int64_t> numbers;
  std::vector<SQLLEN> indicators;
};

void bindParameters(const Handle& statement, const std::vector<SqlValue>& parameters, BoundParameters& bound) {
  bound.texts.reserve(parameters.size());
  bound.numbers.reserve(parameters.size());
  bound.indicators.reserve(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const auto index = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN result = SQL_SUCCESS;
    if (const auto* number = std::get_if<std::int64_t>(&parameters[i])) {
      bound.numbers.push_back(*number);
      bound.indicators.push_back(0);
      result = SQLBindParameter(statement.get(), index, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                &bound.numbers.back(), 0, &bound.indicators.back());
    } else if (const auto* text = std::get_if<Text>(&parameters[i])) {
      bound.texts.push_back(*text);
      const Text& wideText = bound.texts.back();
      bound.indicators.push_back(static_cast<SQLLEN>(wideText.size() * sizeof(SQLWCHAR)));
      result = SQLBindParameter(statement.get(), index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WLONGVARCHAR,
                                std::max<SQLULEN>(wideText.size(), 1), 0, wide(wideText), bound.indicators.back(),
                                &bound.indicators.back());
    } else {
      bound.indicators.push_back(SQL_NULL_DATA);
      result = SQLBindParameter(statement.get(), index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0,
                                &bound.indicators.back());
    }
    check(result, statement, u"The driver refused a value of the statement.");
  }
}

}  // namespace

OdbcSession::OdbcSession(Handle environment, Handle connection, bool translated)
    : environment_(std::move(environment)),
      connection_(std::move(connection)),
      translated_(translated),
      tables_(connection_) {}

OdbcSession::~OdbcSession() {
  if (!connection_) return;
  // An unfinished transaction is rolled back, not left to chance.
  if (level_ > 0) SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_ROLLBACK);
  SQLDisconnect(connection_.get());
}

void OdbcSession::ensureOpen() const {
  if (!connection_) throw failure::objectClosed();
}

void OdbcSession::execute(TextView statement) { run(statement, false); }

QueryResult OdbcSession::query(TextView statement) { return run(statement, true); }

QueryResult OdbcSession::run(TextView statement, bool keepRows) {
  ensureOpen();
  if (translated_) return runTranslated(statement, keepRows);
  return runOnDriver(Text(statement), {}, keepRows);
}

QueryResult OdbcSession::runTranslated(TextView statement, bool keepRows) {
  const TranslatedStatement translation = translateAccessSql(statement, tables_, identity_);
  if (translation.isIdentityQuery) {
    QueryResult identity;
    identity.columns = {u"@@IDENTITY"};
    identity.rows.push_back({Value::integer(identity_)});
    return identity;
  }
  SQLLEN rowsChanged = 0;
  QueryResult result = runOnDriver(translation.sql, translation.parameters, keepRows, &rowsChanged);
  if (translation.kind == StatementKind::Definition) tables_.clear();
  // The caller counts on the row (and on @@IDENTITY naming it).
  if (translation.insertsRowInto && rowsChanged == 0) throw failure::rowNotInserted(*translation.insertsRowInto);
  if (translation.insertsAutonumber) {
    // The translation speaks SQLite's dialect, whose drivers tell the last
    // autonumber so.
    const QueryResult last = runOnDriver(u"SELECT last_insert_rowid()", {}, true);
    if (!last.rows.empty() && !last.rows.front().empty()) {
      if (const auto* number = std::get_if<std::int64_t>(&last.rows.front().front().data())) identity_ = *number;
    }
  }
  return result;
}

QueryResult OdbcSession::runOnDriver(const Text& sql, const std::vector<SqlValue>& parameters, bool keepRows,
                                     SQLLEN* rowsChanged) {
  Handle statement(SQL_HANDLE_STMT, connection_.get());
  BoundParameters bound;
  bindParameters(statement, parameters, bound);
  check(SQLExecDirectW(statement.get(), wide(sql), static_cast<SQLINTEGER>(sql.size())), statement,
        u"The statement failed:");
  if (rowsChanged && !SQL_SUCCEEDED(SQLRowCount(statement.get(), rowsChanged))) *rowsChanged = -1;

  QueryResult result;
  if (!keepRows) return result;
  const std::vector<ResultColumn> columns = describeColumns(statement);
  for (const ResultColumn& column : columns) result.columns.push_back(column.name);
  if (columns.empty()) return result;
  for (;;) {
    const SQLRETURN fetched = SQLFetch(statement.get());
    if (fetched == SQL_NO_DATA) break;
    check(fetched, statement, u"The driver could not deliver a row.");
    std::vector<Value> row;
    row.reserve(columns.size());
    for (std::size_t column = 0; column < columns.size(); ++column) {
      row.push_back(
          valueFromDriverText(columnText(statement, static_cast<SQLUSMALLINT>(column + 1)), columns[column].kind));
    }
    result.rows.push_back(std::move(row));
  }
  return result;
}

void OdbcSession::runPlain(const Text& sql) { runOnDriver(sql, {}, false); }

void OdbcSession::beginTransaction() {
  ensureOpen();
  if (level_ == 0) {
    check(SQLSetConnectAttr(connection_.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                            SQL_IS_UINTEGER),
          connection_, u"The driver could not begin a transaction.");
  } else if (translated_) {
    runPlain(u"SAVEPOINT level_" + decimalText(level_ + 1));
  }
  ++level_;
}

void OdbcSession::endTransaction(SQLSMALLINT completion) {
  const SQLRETURN ended = SQLEndTran(SQL_HANDLE_DBC, connection_.get(), completion);
  level_ = 0;
  SQLSetConnectAttr(connection_.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                    SQL_IS_UINTEGER);
  check(ended, connection_,
        completion == SQL_COMMIT ? u"The driver could not commit the transaction."
                                 : u"The driver could not roll back the transaction.");
}

void OdbcSession::commitTransaction() {
  ensureOpen();
  if (level_ == 0) throw failure::noTransaction();
  if (level_ == 1) {
    endTransaction(SQL_COMMIT);
    return;
  }
  if (translated_) runPlain(u"RELEASE level_" + decimalText(level_));
  --level_;
}

void OdbcSession::rollbackTransaction() {
  ensureOpen();
  if (level_ == 0) throw failure::noTransaction();
  if (level_ == 1) {
    endTransaction(SQL_ROLLBACK);
    return;
  }
  if (translated_) {
    const Text name = u"level_" + decimalText(level_);
    runPlain(u"ROLLBACK TO " + name);
    runPlain(u"RELEASE " + name);
    --level_;
    return;
  }
  endTransaction(SQL_ROLLBACK);
  throw failure::driverError(
      u"The driver cannot undo part of a transaction; the whole open transaction was rolled back.");
}

std::optional<TableDescription> OdbcSession::describeTable(TextView table) {
  ensureOpen();
  const TableInfo* info = tables_.findTable(table);
  if (!info) return std::nullopt;
  TableDescription description;
  description.isView = info->isView;
  for (std::size_t i = 0; i < info->columns.size(); ++i) {
    const ColumnInfo& column = info->columns[i];
    description.columns.push_back({column.name, column.declaredType, column.type.kind, info->autonumberColumn == i});
  }
  return description;
}

void OdbcSession::close() {
  ensureOpen();
  if (level_ > 0) SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_ROLLBACK);
  level_ = 0;
  tables_.clear();
  const SQLRETURN result = SQLDisconnect(connection_.get());
  if (!SQL_SUCCEEDED(result)) {
    DiagnosedFailure failure = diagnosticsOf(SQL_HANDLE_DBC, connection_.get(), u"The driver could not close:");
    connection_.reset();
    throw failure;
  }
  connection_.reset();
}

}  // namespace dadarivo::db::odbc
