#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"

// What the engines ask of the file system about a database file. Each
// platform has its own file (file_system_posix.cpp, file_system_win32.cpp).
namespace dadarivo::db {

// The file a name names: on POSIX the name's own bytes (see ToFileName), on
// Windows its UTF-16 units.
std::filesystem::path PathOfName(TextView name);
// A path as the program shows and carries it.
Text NameOfPath(const std::filesystem::path& path);

// The name as SQLite takes a file name: its bytes on POSIX, UTF-8 on
// Windows; and back.
std::string SqliteFileName(TextView name);
std::filesystem::path PathOfSqliteFileName(std::string_view bytes);

// Which file a path leads to, links followed: the same file gives the same
// identity under every name (device and inode, or volume and file index).
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// Whether the file, or a file in the folder, may be written. A file whose
// permission bits say read-only counts as read-only even for a user (root)
// whom the system would let write anyway.
bool AllowsWriting(const std::filesystem::path& path);

// The longest file name the folder takes, in the units of its path's
// native form.
std::size_t LongestNameIn(const std::filesystem::path& folder);

}  // namespace dadarivo::db
