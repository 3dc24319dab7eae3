#include "data_access/sqlite_file_uri.h"

namespace dadarivo::db {

std::string SqliteFileUri(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // "file:" and a path; a rooted path after an empty authority, so that a
  // path starting "//" is not read as one.
  std::string uri = !name.empty() && name.front() == '/' ? "file://" : "file:";
  for (unsigned char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0x0F];
    }
  }
  return uri;
}

}  // namespace dadarivo::db
