#pragma once

#include "data_access/engine.h"

namespace dadarivo::db {

// The embedded engine: serves "Microsoft Access Driver (*.mdb)" (and the
// "*.mdb, *.accdb" name) on SQLite 3 files. Opening never creates a file;
// it fails clearly on a missing file, a folder or other non-file, a file
// that is no SQLite database, one that cannot be written and one that
// another program keeps locked (after waiting about two seconds).
class SqliteEngine final : public Engine {
 public:
  SqliteEngine();
  bool servesDriver(TextView driverName) const override;
  std::unique_ptr<EngineSession> open(const ConnectionString& settings) const override;
  void create(const ConnectionString& settings) const override;
};

}  // namespace dadarivo::db
