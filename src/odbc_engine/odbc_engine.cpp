#include "odbc_engine/odbc_engine.h"

#include "db/access_driver_names.h"
#include "db/connection_string.h"
#include "db/db_errors.h"
#include "odbc_engine/odbc_diagnostics.h"
#include "odbc_engine/odbc_session.h"

namespace dadarivo::db {

bool OdbcEngine::servesDriver(TextView driverName) const { return !driverName.empty(); }

std::unique_ptr<EngineSession> OdbcEngine::open(const ConnectionString& settings) const {
  const auto driver = settings.value(u"Driver");
  if (!driver || driver->empty()) throw failure::driverError(u"The connection string names no driver.");
  const bool accessDriver = isAccessDriverName(*driver);

  odbc::Handle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  odbc::Handle connection(SQL_HANDLE_DBC, environment.get());

  Text text = settings.text();
  if (!accessDriver) {
    const auto add = [&text](TextView pair) {
      if (!text.empty() && text.back() != u';') text += u';';
      text += pair;
    };
    if (const auto file = settings.value(u"Dbq"); file && !settings.value(u"Database")) {
      add(u"Database=" + connectionStringValue(*file));
    }
    // How long a statement waits for a file another program keeps locked,
    // in milliseconds: the SQLite3 ODBC driver's own default is 100 s.
    if (!settings.value(u"Timeout")) add(u"Timeout=2000");
  }
  const SQLRETURN result = SQLDriverConnectW(connection.get(), nullptr, odbc::wide(text),
                                             static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr,
                                             SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(result)) {
    throw odbc::diagnosticsOf(SQL_HANDLE_DBC, connection.get(),
                              u"The database could not be opened through the ODBC driver '" + *driver + u"':");
  }
  return std::make_unique<odbc::OdbcSession>(std::move(environment), std::move(connection), !accessDriver);
}

}  // namespace dadarivo::db
