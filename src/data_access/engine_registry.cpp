#include <algorithm>
#include <vector>

#include "data_access/access_errors.h"
#include "data_access/connection_string.h"
#include "data_access/engine.h"

namespace dadarivo::db {
namespace {

std::vector<const Engine*>& installedEngines() {
  static std::vector<const Engine*> engines;
  return engines;
}

const Engine& engineFor(const ConnectionString& settings) {
  const auto driver = settings.value(u"Driver");
  if (!driver || driver->empty()) throw failure::DriverError(u"The connection string names no driver.");
  for (const Engine* engine : installedEngines()) {
    if (engine->servesDriver(*driver)) return *engine;
  }
  throw failure::DriverError(u"The driver '" + *driver + u"' is not available.");
}

}  // namespace

void InstallEngine(const Engine& engine) {
  std::vector<const Engine*>& engines = installedEngines();
  if (std::find(engines.begin(), engines.end(), &engine) == engines.end()) engines.push_back(&engine);
}

std::unique_ptr<EngineSession> OpenEngineSession(const ConnectionString& settings) {
  return engineFor(settings).open(settings);
}

void CreateDatabase(const Text& connectionString) {
  const ConnectionString settings = ConnectionString::parse(connectionString);
  engineFor(settings).create(settings);
}

}  // namespace dadarivo::db
