#include "sqlite_engine/sqlite_uri.h"

#include <filesystem>

namespace dadarivo::db {

std::string sqliteFileUri(TextView path) {
  const std::string absolute = std::filesystem::absolute(std::filesystem::path(toFileName(path))).string();
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : absolute) {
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
