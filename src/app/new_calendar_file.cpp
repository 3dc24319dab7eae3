#include "app/new_calendar_file.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include "calendar_db/calendar_schema.h"
#include "common/text.h"
#include "errors/error_numbers.h"
#include "errors/program_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif

namespace dadarivo::app {
namespace {

Text Name(const std::filesystem::path& file) { return fromFileName(file.string()); }

[[noreturn]] void ThrowAlreadyExists(const std::filesystem::path& file) {
  throw errors::ProgramError(errors::number::kFileAlreadyExists,
                             u"The file '" + Name(file) + u"' already exists. It is left as it is.");
}

// A hidden name beside `file` that no other run picks, short enough for any
// folder that can hold `file`.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& file) {
  static std::mt19937_64 random{std::random_device{}()};
  std::string suffix = std::to_string(random());
  return file.parent_path() / (".dadarivo11-new-" + suffix);
}

// Removes the temporary file unless it has reached its place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  void keep() { path_.clear(); }

 private:
  std::filesystem::path path_;
};

// Gives `from` the name `to` in one step; an existing `to` is never replaced.
void MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) ThrowAlreadyExists(to);
  const std::string reason = std::system_category().message(static_cast<int>(error));
#else
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  // Some file systems know no such rename; a hard link also refuses an
  // existing name.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    if (errno == EEXIST) ThrowAlreadyExists(to);
    const std::string reason = std::strerror(errno);
    throw errors::ProgramError(errors::number::kPathFileAccessError,
                               u"The file '" + Name(to) + u"' could not be created: " + fromUtf8(reason) + u".");
  }
#endif
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return;
  }
  if (errno == EEXIST) ThrowAlreadyExists(to);
  const std::string reason = std::strerror(errno);
#endif
  throw errors::ProgramError(errors::number::kPathFileAccessError,
                             u"The file '" + Name(to) + u"' could not be created: " + fromUtf8(reason) + u".");
}

}  // namespace

void CreateCalendarFile(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) ThrowAlreadyExists(file);

  const std::filesystem::path temporaryName = TemporaryNameBeside(file);
  try {
    // Leaves nothing behind when it fails.
    db::CreateCalendarDatabase(temporaryName);
  } catch (const errors::ProgramError& failure) {
    throw errors::ProgramError(failure.number(), u"The calendar database '" + Name(file) + u"' could not be created. " +
                                                     failure.description());
  }
  TemporaryFile temporary(temporaryName);
  MoveWithoutReplacing(temporary.path(), file);
  temporary.keep();
}

}  // namespace dadarivo::app
