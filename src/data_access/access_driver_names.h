#pragma once

#include "common/text.h"
#include "data_access/ascii_case.h"

namespace dadarivo::db {

// The names of the Access driver: the program's statements are written in
// its dialect. Blanks around the name do not count, nor does case.
inline bool IsAccessDriverName(TextView driverName) {
  driverName = TrimmedBlanks(driverName);
  return EqualsIgnoringCase(driverName, u"Microsoft Access Driver (*.mdb)") ||
         EqualsIgnoringCase(driverName, u"Microsoft Access Driver (*.mdb, *.accdb)");
}

}  // namespace dadarivo::db
