#pragma once

#include <vector>

#include "access_translation/literal_conversion.h"
#include "access_translation/sqlite_dialect_session.h"
#include "odbc_engine/odbc_handle.h"

namespace dadarivo::db::odbc {

// Runs `sql` on the driver's connection with `parameters` bound to its "?"
// in order: the rows (typed by the driver's SQL types) when asked for, and
// the number of rows it changed.
EngineRun RunOnDriver(const Handle& connection, const Text& sql, const std::vector<SqlValue>& parameters,
                      bool keepRows);

}  // namespace dadarivo::db::odbc
