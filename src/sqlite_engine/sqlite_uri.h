#pragma once

#include <string>

#include "common/text.h"

namespace dadarivo::db {

// A "file:" URI naming `path` exactly: every character that a URI would
// read as something else ("?", "#", "%", blanks, ...) is escaped, so odd
// file names reach the file system unchanged.
std::string sqliteFileUri(TextView path);

}  // namespace dadarivo::db
