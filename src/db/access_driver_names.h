#pragma once

#include "common/text.h"
#include "db/ascii_case.h"

namespace dadarivo::db {

// The names of the Access driver: the program's statements are written in
// its dialect. Blanks around the name do not count, nor does case.
inline bool isAccessDriverName(TextView driverName) {
  while (!driverName.empty() && driverName.front() == u' ') driverName.remove_prefix(1);
  while (!driverName.empty() && driverName.back() == u' ') driverName.remove_suffix(1);
  return equalsIgnoringCase(driverName, u"Microsoft Access Driver (*.mdb)") ||
         equalsIgnoringCase(driverName, u"Microsoft Access Driver (*.mdb, *.accdb)");
}

}  // namespace dadarivo::db
