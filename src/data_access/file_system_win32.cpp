#include <windows.h>

#include "data_access/file_system.h"

namespace dadarivo::db {
namespace {

std::wstring wide(TextView text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

std::filesystem::path PathOfName(TextView name) { return std::filesystem::path(wide(name)); }

Text NameOfPath(const std::filesystem::path& path) {
  const std::wstring& native = path.native();
  return Text(native.begin(), native.end());
}

std::string SqliteFileName(TextView name) { return ToUtf8(name); }

std::filesystem::path PathOfSqliteFileName(std::string_view bytes) { return PathOfName(FromUtf8(bytes)); }

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  // Opened for no access at all, so that no other program is hindered.
  const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const BOOL told = GetFileInformationByHandle(file, &information);
  CloseHandle(file);
  if (!told) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

// A folder's read-only attribute does not keep files in it from being
// written; a file's does.
bool AllowsWriting(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
  return (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

// NTFS and the long names of FAT alike.
std::size_t LongestNameIn(const std::filesystem::path&) { return 255; }

}  // namespace dadarivo::db
