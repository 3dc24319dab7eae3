#include <filesystem>
#include <system_error>

#include "wizard_core/database_file.h"

namespace dadarivo::wizard_core {

Text DefaultDatabasePath() { return u"C:\\Program Files\\Feastbook Desktop Calendar\\dbcalndr.mdb"; }

bool IsExistingFile(const Text& path) {
  if (path.empty()) return false;
  std::error_code error;
  // Windows names are UTF-16, as the program's text is.
  return std::filesystem::is_regular_file(std::filesystem::path(std::wstring(path.begin(), path.end())), error);
}

}  // namespace dadarivo::wizard_core
