#include "errors/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_descriptor.h"

namespace dadarivo::errors {

bool AppendToLogFile(const std::filesystem::path& path, std::string_view bytes) noexcept {
  // O_NONBLOCK: opening a FIFO for writing would otherwise wait for a reader
  // (while the program holds the calendar's write lock). A FIFO without a
  // reader fails here at once; one with a reader is refused below.
  const platform::Descriptor log(
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
  if (log.get() < 0) return false;
  struct stat status {};
  if (::fstat(log.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(log.get(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace dadarivo::errors
