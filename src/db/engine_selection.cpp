#include "db/connection_string.h"
#include "db/db_errors.h"
#include "db/engine_session.h"
#include "db/sqlite_engine.h"

namespace dadarivo::db {

std::unique_ptr<EngineSession> openEngineSession(const ConnectionString& settings) {
  static const SqliteEngine sqlite;
  static const Engine* const engines[] = {&sqlite};

  const auto driver = settings.value(u"Driver");
  if (!driver || driver->empty()) throw failure::driverError(u"The connection string names no driver.");
  for (const Engine* engine : engines) {
    if (engine->servesDriver(*driver)) return engine->open(settings);
  }
  throw failure::driverError(u"The driver '" + *driver + u"' is not available.");
}

}  // namespace dadarivo::db
