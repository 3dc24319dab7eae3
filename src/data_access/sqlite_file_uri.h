#pragma once

#include <string>
#include <string_view>

namespace dadarivo::db {

// A "file:" URI naming the file `name` (in SQLite's own form, see
// SqliteFileName) exactly: every byte but letters, digits and "/-._~" is
// written as %XX, so no name can read as a URI's query, as another key of a
// connection string, or lose a character on the way to SQLite. A relative
// name stays relative.
std::string SqliteFileUri(std::string_view name);

}  // namespace dadarivo::db
