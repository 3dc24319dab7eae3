#include "odbc_engine/odbc_engine.h"

#include <filesystem>
#include <system_error>

#include "errors/error_numbers.h"

#include "data_access/access_driver_names.h"
#include "data_access/access_errors.h"
#include "data_access/connection_string.h"
#include "data_access/database_file.h"
#include "data_access/file_system.h"
#include "data_access/sqlite_file_uri.h"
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
  if (!driver || driver->empty()) throw failure::DriverError(u"The connection string names no driver.");
  return *driver;
}

Text databaseFileOf(const ConnectionString& settings) {
  const auto file = settings.value(u"Dbq");
  if (!file || file->empty()) throw failure::DriverError(u"The connection string names no database file (Dbq).");
  return *file;
}

// How long a statement waits for a file another program keeps locked, in
// milliseconds: the SQLite3 ODBC driver's own default is 100 s.
constexpr char16_t kLockTimeout[] = u"2000";

// The connection string for a driver of SQLite's dialect. That driver
// reads its connection string without braces (the first "Database=" counts,
// a value ends at the first ";") and hands each character of it on as one
// byte, so the file goes as a "file:" URI written in letters, digits and %XX
// alone, which every file name survives whole. NoCreat: a missing file is
// not created (the file was found before connecting; another program may
// have removed it since).
Text sqliteDriverConnectionString(TextView driver, const Text& file, bool mayCreate) {
  Text bracedDriver = u"{";
  for (char16_t unit : driver) {
    bracedDriver += unit;
    if (unit == u'}') bracedDriver += u'}';
  }
  bracedDriver += u'}';
  return u"Driver=" + bracedDriver + u";Database=" + FromUtf8(SqliteFileUri(SqliteFileName(file))) +
         (mayCreate ? u"" : u";NoCreat=1") + u";Timeout=" + kLockTimeout;
}

odbc::DriverConnection connect(const Text& driver, const Text& connectionString) {
  odbc::Handle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  odbc::Handle connection(SQL_HANDLE_DBC, environment.get());
  Text text = connectionString;
  const SQLRETURN result =
      SQLDriverConnectW(connection.get(), nullptr, odbc::wide(text), static_cast<SQLSMALLINT>(text.size()), nullptr, 0,
                        nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(result)) {
    throw odbc::DiagnosticsOf(SQL_HANDLE_DBC, connection.get(),
                              u"The database could not be opened through the ODBC driver '" + driver + u"':");
  }
  return odbc::DriverConnection(std::move(environment), std::move(connection));
}

// The driver must work on the very file named, not on one its reading of
// the name led it to: compared by identity, so every name of the file
// (links, relative names, Wine's drive letters) counts as the same.
void checkDriversFile(odbc::OdbcSession& session, const Text& driver, const Text& file,
                      const std::filesystem::path& realFile) {
  const std::optional<std::string> opened = session.mainFileName();
  if (!opened || opened->empty()) {
    throw failure::DriverError(u"The ODBC driver '" + driver +
                               u"' did not tell which file it opened, so it is not used on '" + file +
                               u"'. Nothing was changed.");
  }
  const std::filesystem::path driversFile = PathOfSqliteFileName(*opened);
  const std::optional<FileIdentity> named = IdentityOf(realFile);
  if (!named || IdentityOf(driversFile) != named) {
    throw failure::DriverError(u"The ODBC driver '" + driver + u"' opened '" + NameOfPath(driversFile) +
                               u"' when told to open '" + file + u"'. Nothing was changed.");
  }
}

}  // namespace

std::unique_ptr<EngineSession> OdbcEngine::open(const ConnectionString& settings) const {
  const Text driver = driverOf(settings);
  const Text file = databaseFileOf(settings);
  const std::filesystem::path realFile = CheckDatabaseFile(file);  // before any driver sees the name

  if (IsAccessDriverName(driver)) {
    // The Access driver reads the program's own connection string, braces
    // and all, and never creates a file when it opens one.
    auto session = std::make_unique<odbc::AccessDriverSession>(connect(driver, settings.text()));
    CheckDatabaseFileWritable(file, realFile);
    return session;
  }
  auto session =
      std::make_unique<odbc::OdbcSession>(connect(driver, sqliteDriverConnectionString(driver, file, false)));
  session->checkIsSqliteFile();
  checkDriversFile(*session, driver, file, realFile);
  CheckDatabaseFileWritable(file, realFile);
  session->checkWriteLock();
  return session;
}

void OdbcEngine::create(const ConnectionString& settings) const {
  const Text driver = driverOf(settings);
  const Text file = databaseFileOf(settings);
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(PathOfName(file), error))) {
    throw errors::ProgramError(errors::number::kFileAlreadyExists, u"The file '" + file + u"' already exists.");
  }
  if (IsAccessDriverName(driver)) {
#ifdef _WIN32
    // The Access driver's own way to make a new file.
    Text attributes = u"CREATE_DB=\"" + file + u"\" General";
    attributes.push_back(u'\0');
    attributes.push_back(u'\0');
    if (!SQLConfigDataSourceW(nullptr, ODBC_ADD_DSN, reinterpret_cast<const wchar_t*>(driver.c_str()),
                              reinterpret_cast<const wchar_t*>(attributes.c_str()))) {
      throw failure::DriverError(u"The driver '" + driver + u"' could not create '" + file + u"'.");
    }
    return;
#else
    throw failure::DriverError(u"The driver '" + driver + u"' cannot create a database here.");
#endif
  }
  // SQLite's drivers make the missing file they are told to open.
  connect(driver, sqliteDriverConnectionString(driver, file, true)).disconnect();
}

}  // namespace dadarivo::db
