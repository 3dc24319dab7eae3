#include <sys/stat.h>
#include <unistd.h>

#include "data_access/file_system.h"

namespace dadarivo::db {

std::filesystem::path PathOfName(TextView name) { return std::filesystem::path(ToFileName(name)); }

Text NameOfPath(const std::filesystem::path& path) { return FromFileName(path.native()); }

std::string SqliteFileName(TextView name) { return ToFileName(name); }

std::filesystem::path PathOfSqliteFileName(std::string_view bytes) { return std::filesystem::path(bytes); }

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool AllowsWriting(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return false;
  if ((status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) return false;
  return ::access(path.c_str(), W_OK) == 0;
}

std::size_t LongestNameIn(const std::filesystem::path& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

}  // namespace dadarivo::db
