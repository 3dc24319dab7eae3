#include "odbc_engine/odbc_engine.h"

#include <filesystem>
#include <system_error>

#include "errors/error_numbers.h"

#include "data_access/access_driver_names.h"
#include "data_access/connection_string.h"
#include "data_access/access_errors.h"
#include "odbc_engine/odbc_diagnostics.h"
#include "odbc_engine/odbc_session.h"

// After the ODBC headers, whose Windows types it uses.
#ifdef _WIN32
#include <odbcinst.h>
#endif

namespace dadarivo::db {

bool OdbcEngine::servesDriver(TextView driverName) const { return !driverName.empty(); }

namespace {

Text driverOf(const ConnectionString& settings) {
  const auto driver = settings.value(u"Driver");
  if (!driver || driver->empty()) throw failure::driverError(u"The connection string names no driver.");
  return *driver;
}

}  // namespace

std::unique_ptr<EngineSession> OdbcEngine::open(const ConnectionString& settings) const {
  const Text driver = driverOf(settings);
  const bool accessDriver = isAccessDriverName(driver);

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
  const SQLRETURN result =
      SQLDriverConnectW(connection.get(), nullptr, odbc::wide(text), static_cast<SQLSMALLINT>(text.size()), nullptr, 0,
                        nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(result)) {
    throw odbc::diagnosticsOf(SQL_HANDLE_DBC, connection.get(),
                              u"The database could not be opened through the ODBC driver '" + driver + u"':");
  }
  odbc::DriverConnection driverConnection(std::move(environment), std::move(connection));
  if (accessDriver) return std::make_unique<odbc::AccessDriverSession>(std::move(driverConnection));
  return std::make_unique<odbc::OdbcSession>(std::move(driverConnection));
}

void OdbcEngine::create(const ConnectionString& settings) const {
  const Text driver = driverOf(settings);
  const auto file = settings.value(u"Dbq");
  if (!file || file->empty()) throw failure::driverError(u"The connection string names no database file (Dbq).");
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::path(*file), error)) {
    throw errors::ProgramError(errors::number::kFileAlreadyExists, u"The file '" + *file + u"' already exists.");
  }
  if (isAccessDriverName(driver)) {
#ifdef _WIN32
    // The Access driver's own way to make a new file.
    Text attributes = u"CREATE_DB=\"" + *file + u"\" General";
    attributes.push_back(u'\0');
    attributes.push_back(u'\0');
    if (!SQLConfigDataSourceW(nullptr, ODBC_ADD_DSN, reinterpret_cast<const wchar_t*>(driver.c_str()),
                              reinterpret_cast<const wchar_t*>(attributes.c_str()))) {
      throw failure::driverError(u"The driver '" + driver + u"' could not create '" + *file + u"'.");
    }
    return;
#else
    throw failure::driverError(u"The driver '" + driver + u"' cannot create a database here.");
#endif
  }
  open(settings)->close();
}

}  // namespace dadarivo::db
