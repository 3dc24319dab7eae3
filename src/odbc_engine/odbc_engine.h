#pragma once

#include "data_access/engine.h"

namespace dadarivo::db {

// The platform's ODBC (odbc32 on Windows, unixODBC elsewhere) behind the
// engine interface. It serves every driver name (installed after the
// engines that serve particular names). The driver decides the dialect: an
// Access driver is handed the program's connection string and statements
// unchanged; any other driver is taken for an SQLite driver (the SQLite3
// ODBC driver) and gets the statements translated by the Access-dialect
// translation, with the values bound as parameters, and a connection
// string made for it. The file is checked as the embedded engine checks it
// before any driver sees its name, and an SQLite driver must have opened
// that very file.
class OdbcEngine final : public Engine {
 public:
  bool servesDriver(TextView driverName) const override;
  std::unique_ptr<EngineSession> open(const ConnectionString& settings) const override;
  // An existing file is refused. The Access driver makes the file itself
  // (on Windows); an SQLite driver is connected once, allowed to create the
  // file it is told to open.
  void create(const ConnectionString& settings) const override;
};

}  // namespace dadarivo::db
