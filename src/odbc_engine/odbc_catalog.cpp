#include "odbc_engine/odbc_catalog.h"

#include <algorithm>
#include <vector>

#include "data_access/ascii_case.h"
#include "odbc_engine/odbc_diagnostics.h"

namespace dadarivo::db::odbc {
namespace {

// The text in a catalog result's column, "" for Null.
Text catalogText(const Handle& statement, SQLUSMALLINT column) {
  SQLWCHAR buffer[256] = {};
  SQLLEN indicator = 0;
  if (!SQL_SUCCEEDED(SQLGetData(statement.get(), column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator)) ||
      indicator == SQL_NULL_DATA || indicator < 0) {
    return Text();
  }
  return FromWide(buffer, std::min<std::size_t>(static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR), 255));
}

void check(SQLRETURN result, const Handle& statement, const Text& table) {
  if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) {
    throw DiagnosticsOf(statement.type(), statement.get(),
                        u"The driver could not describe the table '" + table + u"':");
  }
}

// The catalog functions' result columns this reads.
constexpr SQLUSMALLINT kColumnName = 4;  // of SQLColumns and SQLPrimaryKeys
constexpr SQLUSMALLINT kTypeName = 6;    // of SQLColumns
constexpr SQLUSMALLINT kTableType = 4;   // of SQLTables

}  // namespace

std::optional<TableInfo> ReadCatalogTable(const Handle& connection, TextView tableName) {
  TableInfo table;
  table.name = Text(tableName);
  {
    Handle statement(SQL_HANDLE_STMT, connection.get());
    check(SQLColumnsW(statement.get(), nullptr, 0, nullptr, 0, wide(table.name),
                      static_cast<SQLSMALLINT>(table.name.size()), nullptr, 0),
          statement, table.name);
    for (SQLRETURN fetched; (fetched = SQLFetch(statement.get())) != SQL_NO_DATA;) {
      check(fetched, statement, table.name);
      const Text typeName = catalogText(statement, kTypeName);
      if (EqualsIgnoringCase(typeName, u"COUNTER")) table.autonumberColumn = table.columns.size();
      table.columns.push_back({catalogText(statement, kColumnName), typeName, ColumnTypeFromDeclaration(typeName)});
    }
  }
  if (table.columns.empty()) return std::nullopt;

  // A view's writes do what its triggers say, which cannot be known here.
  {
    Handle statement(SQL_HANDLE_STMT, connection.get());
    if (SQL_SUCCEEDED(SQLTablesW(statement.get(), nullptr, 0, nullptr, 0, wide(table.name),
                                 static_cast<SQLSMALLINT>(table.name.size()), nullptr, 0)) &&
        SQL_SUCCEEDED(SQLFetch(statement.get()))) {
      table.isView = EqualsIgnoringCase(catalogText(statement, kTableType), u"VIEW");
    }
  }

  // A single whole-number key is numbered by the database: the autonumber.
  if (!table.hasAutonumber()) {
    Handle statement(SQL_HANDLE_STMT, connection.get());
    std::vector<Text> keyColumns;
    if (SQL_SUCCEEDED(SQLPrimaryKeysW(statement.get(), nullptr, 0, nullptr, 0, wide(table.name),
                                      static_cast<SQLSMALLINT>(table.name.size())))) {
      while (SQL_SUCCEEDED(SQLFetch(statement.get()))) keyColumns.push_back(catalogText(statement, kColumnName));
    }
    if (keyColumns.size() == 1) {
      const ColumnInfo* keyColumn = table.findColumn(keyColumns.front());
      if (keyColumn && keyColumn->type.kind == ColumnKind::Integer) {
        table.autonumberColumn = static_cast<std::size_t>(keyColumn - table.columns.data());
      }
    }
  }
  return table;
}

}  // namespace dadarivo::db::odbc
