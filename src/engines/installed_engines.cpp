#include "engines/installed_engines.h"

#include "odbc_engine/odbc_engine.h"
#include "sqlite_engine/sqlite_engine.h"

namespace dadarivo::engines {

void InstallEngines() {
  static const db::SqliteEngine sqlite;
  static const db::OdbcEngine odbc;
  // The first engine that serves a driver's name takes it: ODBC serves all.
  db::InstallEngine(sqlite);
  db::InstallEngine(odbc);
}

}  // namespace dadarivo::engines
