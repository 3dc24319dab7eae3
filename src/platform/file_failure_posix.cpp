#include <cerrno>
#include <cstring>

#include "platform/file_failure.h"

namespace dadarivo::platform {

FileProblem ProblemOfSystemError(long code) {
  switch (code) {
    case ENOENT:
      return FileProblem::Missing;
    case ENOTDIR:
      return FileProblem::PathNotFolder;
    case EACCES:
    case EPERM:
      return FileProblem::NoPermission;
    case EROFS:
      return FileProblem::ReadOnlyDisk;
    case ENOSPC:
    case EDQUOT:
      return FileProblem::DiskFull;
    case EFBIG:
      return FileProblem::TooLarge;
    case ENAMETOOLONG:
      return FileProblem::NameTooLong;
    case ELOOP:
      return FileProblem::LinkLoop;
    case EEXIST:
      return FileProblem::Exists;
    case EISDIR:
      return FileProblem::IsFolder;
    case EBUSY:
    case ETXTBSY:
      return FileProblem::InUse;
    case EPIPE:
      return FileProblem::ReaderGone;
    case EIO:
      return FileProblem::DeviceError;
    case EBADF:
      return FileProblem::NotOpen;
    default:
      return FileProblem::Other;
  }
}

Text SystemErrorWords(long code) { return FromUtf8(std::strerror(static_cast<int>(code))); }

// File names are bytes here.
Text PathText(const std::filesystem::path& path) { return FromFileName(path.native()); }

}  // namespace dadarivo::platform
