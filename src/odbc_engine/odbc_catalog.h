#pragma once

#include <optional>

#include "access_translation/access_dialect.h"
#include "odbc_engine/odbc_handle.h"

namespace dadarivo::db::odbc {

// A table's (or view's) columns as the driver's catalog describes them;
// nothing when there is no such table.
std::optional<TableInfo> ReadCatalogTable(const Handle& connection, TextView tableName);

}  // namespace dadarivo::db::odbc
