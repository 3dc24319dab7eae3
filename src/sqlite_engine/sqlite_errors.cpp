#include "sqlite_engine/sqlite_errors.h"

#include <sqlite3.h>

#include "data_access/access_errors.h"
#include "data_access/database_file.h"

namespace dadarivo::db {

errors::ProgramError FileInUse(const Text& path) {
  return failure::DriverError(u"Could not use '" + path + u"'; file already in use.");
}

errors::ProgramError UnrecognizedFormat(const Text& path) {
  return failure::DriverError(u"Unrecognized database format '" + path + u"'.");
}

errors::ProgramError SqliteFailure(sqlite3* db, int code, SqlitePhase phase, const Text& path) {
  const Text message = db ? FromUtf8(sqlite3_errmsg(db)) : FromUtf8(sqlite3_errstr(code));
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return FileInUse(path);
    case SQLITE_READONLY:
      return FileNotWritable(path, message + u".");
    case SQLITE_NOTADB:
      return UnrecognizedFormat(path);
    case SQLITE_MISMATCH:
      return failure::DataTypeMismatch();
    case SQLITE_ERROR:
      if (phase == SqlitePhase::Prepare) return failure::SyntaxError(message + u".");
      break;
    case SQLITE_FULL:
      return failure::DriverError(u"Could not write to '" + path + u"'. The disk is full.");
    case SQLITE_IOERR:
      return failure::DriverError(u"Could not read or write '" + path + u"'. The disk reported an error (" + message +
                                  u").");
    case SQLITE_CANTOPEN:
      return failure::DriverError(u"Could not open '" + path + u"' or its rollback journal beside it (" + message +
                                  u").");
    default:
      break;
  }
  // Constraints (a trigger's RAISE message among them), a full disk, I/O.
  return failure::DriverError(message);
}

}  // namespace dadarivo::db
