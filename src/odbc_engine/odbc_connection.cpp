#include "odbc_engine/odbc_connection.h"

#include "odbc_engine/odbc_diagnostics.h"

namespace dadarivo::db::odbc {

DriverConnection::~DriverConnection() {
  if (connection_) SQLDisconnect(connection_.get());
}

void DriverConnection::disconnect() {
  const SQLRETURN result = SQLDisconnect(connection_.get());
  if (!SQL_SUCCEEDED(result)) {
    DiagnosedFailure failure = DiagnosticsOf(SQL_HANDLE_DBC, connection_.get(), u"The driver could not close:");
    connection_.reset();
    throw failure;
  }
  connection_.reset();
}

}  // namespace dadarivo::db::odbc
