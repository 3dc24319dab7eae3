#pragma once

#include "data_access/engine.h"

namespace dadarivo::db {

// The platform's ODBC (odbc32 on Windows, unixODBC elsewhere) behind the
// engine interface. It serves every driver name (installed after the
// engines that serve particular names) and connects with the program's
// connection string. The driver decides the dialect: an Access driver is
// handed the program's statements unchanged; any other driver gets them
// translated by the Access-dialect translation (whose target is SQLite's
// dialect, as the SQLite3 ODBC driver speaks it), with the values bound as
// parameters, and is also told the file as "Database", since Dbq is the
// Access driver's own name for it, and to wait two seconds for a locked
// file ("Timeout", which drivers that do not know it ignore).
class OdbcEngine final : public Engine {
 public:
  bool servesDriver(TextView driverName) const override;
  std::unique_ptr<EngineSession> open(const ConnectionString& settings) const override;
  // An existing file is refused. The Access driver makes the file itself
  // (on Windows); any other driver is connected once, which makes the file
  // for drivers that, like the SQLite3 ODBC driver, create a missing one.
  void create(const ConnectionString& settings) const override;
};

}  // namespace dadarivo::db
