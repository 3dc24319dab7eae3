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
#include "data_access/access_errors.h"
#include "sqlite_engine/sqlite_session.h"
#include "sqlite_engine/sqlite_uri.h"
#include "errors/error_numbers.h"

namespace dadarivo::db {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another program's short write, short enough that
// a file held open by another program fails soon and clearly.
constexpr int kBusyTimeoutMilliseconds = 2000;

// Write permission by the mode bits as well as by access(): a file or
// folder whose owner may not write counts as read-only even for a user
// (root) whom the system would let write anyway.
bool allowsWriting(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) return false;
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return false;
  return ::access(path.c_str(), W_OK) == 0;
}

// What can be told from the file system alone: the path names an existing
// regular file.
void checkIsDatabaseFile(const Text& path, const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) {
    throw failure::driverError(u"Could not find file '" + path + u"'.");
  }
  if (error) {
    throw failure::driverError(u"Could not use '" + path + u"': " + fromUtf8(error.message()) + u".");
  }
  if (status.type() == fs::file_type::directory) {
    throw failure::driverError(u"'" + path + u"' is a folder, not a database file.");
  }
  if (status.type() != fs::file_type::regular) {
    throw failure::driverError(u"'" + path + u"' is not a regular file and cannot be a database.");
  }
}

// The file the path resolves to, links followed.
fs::path realFileOf(const Text& path, const fs::path& file) {
  std::error_code error;
  fs::path real = fs::canonical(file, error);
  if (error) throw failure::driverError(u"Could not use '" + path + u"': " + fromUtf8(error.message()) + u".");
  return real;
}

// SQLite keeps its rollback journal beside the file, named after it, and
// takes paths up to a length of its own: either limit would otherwise show
// only as "unable to open database file" at the first write.
void checkNameLengths(const Text& path, const fs::path& realFile) {
  static constexpr std::string_view kJournalSuffix = "-journal";
  const std::string journal = realFile.filename().string() + std::string(kJournalSuffix);
  const long folderLimit = ::pathconf(realFile.parent_path().c_str(), _PC_NAME_MAX);
  const std::size_t nameMax = folderLimit > 0 ? static_cast<std::size_t>(folderLimit) : 255;
  if (journal.size() > nameMax) {
    throw fileNotWritable(path,
                          u"its name is too long for the rollback journal kept beside it ('" + fromFileName(journal) +
                              u"' would have " + decimalText(static_cast<std::int64_t>(journal.size())) +
                              u" bytes; the folder allows " + decimalText(static_cast<std::int64_t>(nameMax)) + u").");
  }
  const std::size_t pathMax = static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname) - 1;
  const std::size_t length = realFile.string().size();
  if (length > pathMax) {
    throw failure::driverError(
        u"Could not open '" + path + u"': its full path has " + decimalText(static_cast<std::int64_t>(length)) +
        u" bytes, more than the database engine takes (" + decimalText(static_cast<std::int64_t>(pathMax)) + u").");
  }
}

// Reading the schema tells an SQLite file from any other, and waits out (or
// fails on) an exclusive lock of another program.
void checkIsSqliteFile(SqliteSession& session) { session.runNative("SELECT count(*) FROM sqlite_master"); }

// The file and its folder (for the rollback journal) must be writable, and
// no other program may hold the file's write lock. Taking the write lock and
// giving it back again asks for it without touching the file, so opening
// costs no journal.
// `realFile` is the file the path resolves to: a link's target is what is
// written, and its journal goes beside the target.
void checkIsWritable(SqliteSession& session, const Text& path, const fs::path& realFile) {
  if (session.isReadOnly() || !allowsWriting(realFile)) {
    throw fileNotWritable(path, u"the file is read-only.");
  }
  const fs::path folder = realFile.parent_path();
  if (!allowsWriting(folder)) {
    throw fileNotWritable(path, u"its folder '" + fromFileName(folder.string()) + u"' does not allow writing.");
  }

  session.runNative("BEGIN IMMEDIATE");
  session.runNative("ROLLBACK");
}

}  // namespace

bool SqliteEngine::servesDriver(TextView driverName) const { return isAccessDriverName(driverName); }

namespace {

Text databasePath(const ConnectionString& settings) {
  const auto dbq = settings.value(u"Dbq");
  if (!dbq) throw failure::driverError(u"The connection string names no database file (Dbq).");
  if (dbq->empty()) throw failure::driverError(u"No database file was named.");
  if (const auto password = settings.value(u"Pwd"); password && !password->empty()) {
    throw failure::driverError(u"Database passwords are not supported.");
  }
  return *dbq;
}

}  // namespace

std::unique_ptr<EngineSession> SqliteEngine::open(const ConnectionString& settings) const {
  const Text path = databasePath(settings);

  const fs::path file(toFileName(path));
  checkIsDatabaseFile(path, file);
  const fs::path realFile = realFileOf(path, file);
  checkNameLengths(path, realFile);

  sqlite3* raw = nullptr;
  // A connection is used by one thread at a time, so SQLite need not lock
  // it on every call.
  const int code = sqlite3_open_v2(sqliteFileUri(path).c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteDatabase db(raw);  // SQLite gives a handle even when the open fails
  if (code != SQLITE_OK) {
    const Text message = db ? fromUtf8(sqlite3_errmsg(db.get())) : fromUtf8(sqlite3_errstr(code));
    throw failure::driverError(u"Could not open '" + path + u"': " + message + u".");
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMilliseconds);
  auto session = std::make_unique<SqliteSession>(std::move(db), path);
  checkIsSqliteFile(*session);
  checkIsWritable(*session, path, realFile);
  return session;
}

// An empty file is an empty SQLite database: claiming the name is all it
// takes. O_EXCL refuses an existing file (or link) even when another program
// creates it at the same moment.
void SqliteEngine::create(const ConnectionString& settings) const {
  const Text path = databasePath(settings);
  const int descriptor = ::open(toFileName(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    if (errno == EEXIST) {
      throw errors::ProgramError(errors::number::kFileAlreadyExists, u"The file '" + path + u"' already exists.");
    }
    throw failure::driverError(u"Could not create '" + path + u"': " + fromUtf8(std::strerror(errno)) + u".");
  }
  ::close(descriptor);
}

void installSqliteEngine() {
  // No statistics of SQLite's memory use: keeping them takes a global lock
  // on every allocation, some tens of thousands in one update. Only possible
  // before SQLite's first use; later (a second install) it is refused and
  // changes nothing.
  static_cast<void>(sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0));
  static const SqliteEngine engine;
  installEngine(engine);
}

}  // namespace dadarivo::db
