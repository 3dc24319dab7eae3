#include "odbc_engine/odbc_statement.h"

#include <algorithm>

#include "odbc_engine/odbc_column_value.h"
#include "odbc_engine/odbc_diagnostics.h"

namespace dadarivo::db::odbc {
namespace {

void check(SQLRETURN result, const Handle& handle, TextView context) {
  if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) throw DiagnosticsOf(handle.type(), handle.get(), context);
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
    text += FromWide(buffer, std::min(units, capacity));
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
    columns.push_back({FromWide(name, std::min<std::size_t>(static_cast<std::size_t>(nameLength), 255)),
                       ColumnKindOf(sqlType, FromWide(typeName, typeUnits))});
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

EngineRun RunOnDriver(const Handle& connection, const Text& sql, const std::vector<SqlValue>& parameters,
                      bool keepRows) {
  Handle statement(SQL_HANDLE_STMT, connection.get());
  BoundParameters bound;
  bindParameters(statement, parameters, bound);
  check(SQLExecDirectW(statement.get(), wide(sql), static_cast<SQLINTEGER>(sql.size())), statement,
        u"The statement failed:");
  EngineRun run;
  SQLLEN rowsChanged = -1;
  if (SQL_SUCCEEDED(SQLRowCount(statement.get(), &rowsChanged))) run.rowsChanged = rowsChanged;

  if (!keepRows) return run;
  const std::vector<ResultColumn> columns = describeColumns(statement);
  for (const ResultColumn& column : columns) run.result.columns.push_back(column.name);
  if (columns.empty()) return run;
  for (;;) {
    const SQLRETURN fetched = SQLFetch(statement.get());
    if (fetched == SQL_NO_DATA) break;
    check(fetched, statement, u"The driver could not deliver a row.");
    std::vector<Value> row;
    row.reserve(columns.size());
    for (std::size_t column = 0; column < columns.size(); ++column) {
      row.push_back(
          ValueFromDriverText(columnText(statement, static_cast<SQLUSMALLINT>(column + 1)), columns[column].kind));
    }
    run.result.rows.push_back(std::move(row));
  }
  return run;
}

}  // namespace dadarivo::db::odbc
