#include "sqlite_engine/sqlite_engine.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <string>
#include <system_error>

#include "data_access/access_driver_names.h"
#include "data_access/ascii_case.h"
#include "data_access/connection_string.h"
#include "data_access/database_file.h"
#include "data_access/file_system.h"
#include "data_access/sqlite_file_uri.h"
#include "data_access/access_errors.h"
#include "sqlite_engine/sqlite_session.h"
#include "errors/error_numbers.h"

namespace dadarivo::db {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another program's short write, short enough that
// a file held open by another program fails soon and clearly.
constexpr int kBusyTimeoutMilliseconds = 2000;

// SQLite takes paths up to a length of its own: a longer one would show
// only as "unable to open database file".
void checkPathLength(const Text& path, const fs::path& realFile) {
  const std::size_t pathMax = static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname) - 1;
  const std::size_t length = realFile.native().size();
  if (length > pathMax) {
    throw failure::DriverError(
        u"Could not open '" + path + u"': its full path has " + DecimalText(static_cast<std::int64_t>(length)) +
        u" bytes, more than the database engine takes (" + DecimalText(static_cast<std::int64_t>(pathMax)) + u").");
  }
}

}  // namespace

SqliteEngine::SqliteEngine() {
  // No statistics of SQLite's memory use: keeping them takes a global lock
  // on every allocation, some tens of thousands in one update. Only possible
  // before SQLite's first use; later (a second engine) it is refused and
  // changes nothing.
  static_cast<void>(sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0));
}

bool SqliteEngine::servesDriver(TextView driverName) const { return IsAccessDriverName(driverName); }

namespace {

Text databasePath(const ConnectionString& settings) {
  const auto dbq = settings.value(u"Dbq");
  if (!dbq) throw failure::DriverError(u"The connection string names no database file (Dbq).");
  if (dbq->empty()) throw failure::DriverError(u"No database file was named.");
  if (const auto password = settings.value(u"Pwd"); password && !password->empty()) {
    throw failure::DriverError(u"Database passwords are not supported.");
  }
  return *dbq;
}

}  // namespace

std::unique_ptr<EngineSession> SqliteEngine::open(const ConnectionString& settings) const {
  const Text path = databasePath(settings);

  // A link's target is what is written, and its journal goes beside it.
  const fs::path realFile = CheckDatabaseFile(path);
  checkPathLength(path, realFile);

  sqlite3* raw = nullptr;
  // A connection is used by one thread at a time, so SQLite need not lock
  // it on every call.
  const int code = sqlite3_open_v2(SqliteFileUri(fs::absolute(PathOfName(path)).native()).c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteDatabase db(raw);  // SQLite gives a handle even when the open fails
  if (code != SQLITE_OK) {
    const Text message = db ? FromUtf8(sqlite3_errmsg(db.get())) : FromUtf8(sqlite3_errstr(code));
    throw failure::DriverError(u"Could not open '" + path + u"': " + message + u".");
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMilliseconds);
  auto session = std::make_unique<SqliteSession>(std::move(db), path);
  session->checkIsSqliteFile();
  if (session->isReadOnly()) throw FileNotWritable(path, u"the file is read-only.");
  CheckDatabaseFileWritable(path, realFile);
  session->checkWriteLock();
  return session;
}

// An empty file is an empty SQLite database: claiming the name is all it
// takes. O_EXCL refuses an existing file (or link) even when another program
// creates it at the same moment.
void SqliteEngine::create(const ConnectionString& settings) const {
  const Text path = databasePath(settings);
  const int descriptor = ::open(ToFileName(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    if (errno == EEXIST) {
      throw errors::ProgramError(errors::number::kFileAlreadyExists, u"The file '" + path + u"' already exists.");
    }
    throw failure::DriverError(u"Could not create '" + path + u"': " + FromUtf8(std::strerror(errno)) + u".");
  }
  ::close(descriptor);
}

}  // namespace dadarivo::db
