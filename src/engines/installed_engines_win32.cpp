#include "engines/installed_engines.h"

#include "odbc_engine/odbc_engine.h"

namespace dadarivo::engines {

// Windows has its own ODBC, with the Access driver itself: no SQLite is
// built there.
void InstallEngines() {
  static const db::OdbcEngine odbc;
  db::InstallEngine(odbc);
}

}  // namespace dadarivo::engines
