#include "db/connection_string.h"
#include "db/db_errors.h"
#include "db/engine_session.h"
#ifdef DADARIVO_WITH_SQLITE
#include "db/sqlite_engine.h"
#endif

#include <vector>

namespace dadarivo::db {

namespace {

std::vector<const Engine*>& engines() {
#ifdef DADARIVO_WITH_SQLITE
  static const SqliteEngine sqlite;
  static std::vector<const Engine*> installed{&sqlite};
#else
  static std::vector<const Engine*> installed;
#endif
  return installed;
}

}  // namespace

void installEngine(const Engine& engine) {
  for (const Engine* present : engines()) {
    if (present == &engine) return;
  }
  engines().push_back(&engine);
}

std::unique_ptr<EngineSession> openEngineSession(const ConnectionString& settings) {
  const auto driver = settings.value(u"Driver");
  if (!driver || driver->empty()) throw failure::driverError(u"The connection string names no driver.");
  for (const Engine* engine : engines()) {
    if (engine->servesDriver(*driver)) return engine->open(settings);
  }
  throw failure::driverError(u"The driver '" + *driver + u"' is not available.");
}

}  // namespace dadarivo::db
