#include "ical/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"

namespace dadarivo::ical {
namespace {

// The run-time error a system error number stands for.
[[noreturn]] void ThrowFileError(int systemError, const std::string& what, const std::filesystem::path& file) {
  std::int32_t number = errors::number::kPathFileAccessError;
  Text kind = u"Path/File access error";
  switch (systemError) {
    case ENOENT:
    case ENOTDIR:
      number = errors::number::kPathNotFound;
      kind = u"Path not found";
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      number = errors::number::kPermissionDenied;
      kind = u"Permission denied";
      break;
    case ENOSPC:
    case EDQUOT:
      number = errors::number::kDiskFull;
      kind = u"Disk full";
      break;
    case EIO:
      number = errors::number::kDeviceIoError;
      kind = u"Device I/O error";
      break;
    default:
      break;
  }
  throw errors::ProgramError(number, kind + u": could not " + fromUtf8(what) + u" " + fromUtf8(file.string()) + u" (" +
                                         fromUtf8(std::strerror(systemError)) + u")");
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The temporary file beside the target: open while being written, removed
// again unless it has been renamed into place. Failures name the target,
// the file the user asked for.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) : target_(target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    descriptor_ = ::mkstemp(pattern.data());
    if (descriptor_ < 0) ThrowFileError(errno, "create", target_);
    path_ = pattern;
  }
  ~TemporaryFile() {
    Close();
    if (!renamed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(std::string_view content) {
    while (!content.empty()) {
      const ssize_t written = ::write(descriptor_, content.data(), content.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) ThrowFileError(errno, "write", target_);
      content.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // Permissions, data to the disk, close: everything that can fail before the rename.
  void Finish() {
    if (::fchmod(descriptor_, NewFileMode()) != 0) ThrowFileError(errno, "set the permissions of", target_);
    if (::fsync(descriptor_) != 0) ThrowFileError(errno, "write", target_);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) ThrowFileError(errno, "write", target_);
  }

  void Commit() {
    if (::rename(path_.c_str(), target_.c_str()) != 0) ThrowFileError(errno, "replace", target_);
    renamed_ = true;
  }

 private:
  void Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
  }

  std::filesystem::path target_;
  std::filesystem::path path_;
  int descriptor_ = -1;
  bool renamed_ = false;
};

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  TemporaryFile temporary(file);
  temporary.Write(content);
  temporary.Finish();
  temporary.Commit();
}

}  // namespace dadarivo::ical
