#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "wizard_core/database_file.h"

namespace dadarivo::wizard_core {
namespace {

// An environment variable's value as a path; empty when unset.
std::filesystem::path environmentPath(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

// The base directory rules: a relative XDG_DATA_HOME is to be ignored.
std::filesystem::path userDataFolder() {
  if (auto data = environmentPath("XDG_DATA_HOME"); data.is_absolute()) return data;
  if (auto home = environmentPath("HOME"); home.is_absolute()) return home / ".local" / "share";
  return {};
}

}  // namespace

Text DefaultDatabasePath() {
  const auto folder = userDataFolder();
  if (folder.empty()) return Text();
  // File names are bytes: carried over losslessly, whatever their encoding.
  return FromFileName((folder / "Feastbook Desktop Calendar" / "dbcalndr.mdb").string());
}

bool IsExistingFile(const Text& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(ToFileName(path)), error);
}

}  // namespace dadarivo::wizard_core
