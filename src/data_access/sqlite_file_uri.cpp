#include "data_access/sqlite_file_uri.h"

#include "common/text.h"

namespace dadarivo::db {

std::string SqliteFileUri(std::string_view name) {
  // "file:" and a path; a rooted path after an empty authority, so that a
  // path starting "//" is not read as one.
  return (!name.empty() && name.front() == '/' ? "file://" : "file:") + PercentEncoded(name, "/");
}

}  // namespace dadarivo::db
