#pragma once

#include <vector>

#include "common/text.h"

namespace dadarivo::db {

// What a column holds, by its declared type.
enum class ColumnKind { DateTime, YesNo, Integer, Text, Other };

// A column as the engine understands it.
struct ColumnDescription {
  Text name;
  Text declaredType;  // as the database declares it; empty for none
  ColumnKind kind = ColumnKind::Other;
  bool isAutonumber = false;  // numbered by the engine on insert, read back by @@IDENTITY
};

// A table (or a view) as the engine understands it.
struct TableDescription {
  bool isView = false;
  std::vector<ColumnDescription> columns;
};

}  // namespace dadarivo::db
