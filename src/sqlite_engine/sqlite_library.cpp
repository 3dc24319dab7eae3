#include "sqlite_engine/sqlite_library.h"

#include <sqlite3.h>

namespace dadarivo::db {

void configureSqliteLibrary() {
  // SQLite counts every allocation under a process-wide lock, for memory
  // figures and heap limits the program never uses; without the count each
  // statement costs noticeably less. The option can only be set before
  // SQLite starts: when something else started it first, it stays on.
  static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  static_cast<void>(configured);
}

}  // namespace dadarivo::db
