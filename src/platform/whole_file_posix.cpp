#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/file_steps.h"
#include "platform/posix_descriptor.h"
#include "platform/whole_file.h"

namespace dadarivo::platform {
namespace {

namespace fs = std::filesystem;
constexpr FileAction kWrite = FileAction::Write;

[[noreturn]] void Fail(const fs::path& file, FileProblem problem, const fs::path& place, Text detail = {}) {
  ThrowFileFailure(kWrite, file, {problem, place, false, std::move(detail)});
}

[[noreturn]] void FailInFolder(const fs::path& file, int error, const fs::path& folder) {
  ThrowFileFailure(kWrite, file, SystemFailure(error, folder, true));
}

[[noreturn]] void FailOnFile(const fs::path& file, int error) {
  ThrowFileFailure(kWrite, file, SystemFailure(error, file, false));
}

void RunBeforePlacing() {
  if (WholeFileSeams().beforePlacing) WholeFileSeams().beforePlacing();
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

void WriteAll(int descriptor, std::string_view bytes, const fs::path& file) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) FailOnFile(file, errno);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The descriptor a name of the program's own output stands for:
// "/dev/stdout", "/dev/stderr", "/dev/fd/N", "/proc/self/fd/N". Written to
// as it is, not opened again: reopening would fail for a pipe or a terminal
// that belongs to another user, and replacing would break the redirection.
std::optional<int> DescriptorNamedBy(const fs::path& file) {
  const std::string& name = file.native();
  if (name == "/dev/stdout") return STDOUT_FILENO;
  if (name == "/dev/stderr") return STDERR_FILENO;
  for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    int descriptor = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), descriptor);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() && descriptor >= 0) {
      return descriptor;
    }
  }
  return std::nullopt;
}

void WriteToDescriptor(int descriptor, std::string_view bytes, const fs::path& file) {
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) Fail(file, FileProblem::NotOpen, file);
  WriteAll(descriptor, bytes, file);
}

// The unnamed file is given a name through /proc; without it there is no
// way to, and the work folder serves instead.
bool UnnamedFilesUsable() {
  if (WholeFileSeams().withoutUnnamedFiles) return false;
  static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
  return procMounted;
}

fs::path ProcessPathOf(int descriptor) { return fs::path("/proc/self/fd") / std::to_string(descriptor); }

// The new content, written and on the disk, not yet under the user's name:
// an unnamed file in the target's folder, or "part" in a work folder there.
struct StagedFile {
  Descriptor descriptor;
  std::unique_ptr<WorkFolder> work;
  fs::path named;  // its path in the work folder, once it has one

  // Gives the unnamed file a name in a work folder, for a rename.
  void name(const fs::path& folder, const fs::path& file) {
    if (work) return;
    work = std::make_unique<WorkFolder>(folder, file, kWrite);
    named = work->path() / "part";
    if (::linkat(AT_FDCWD, ProcessPathOf(descriptor.get()).c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      FailInFolder(file, errno, folder);
    }
  }
};

// Writes `bytes` into a staged file in `folder`. `like`: the file it is to
// replace, whose permission bits, owner and group it takes as far as this
// user may set them.
StagedFile Stage(const fs::path& folder, const fs::path& file, std::string_view bytes,
                 const struct stat* like = nullptr) {
  StagedFile staged;
  if (UnnamedFilesUsable()) {
    staged.descriptor = Descriptor(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    // Refused by a file system that has no unnamed files: the work folder
    // serves.
    const int error = errno;
    if (!staged.descriptor.valid() && error != EOPNOTSUPP && error != EISDIR && error != EINVAL) {
      FailInFolder(file, error, folder);
    }
  }
  if (!staged.descriptor.valid()) {
    staged.work = std::make_unique<WorkFolder>(folder, file, kWrite);
    staged.named = staged.work->path() / "part";
    staged.descriptor = Descriptor(::open(staged.named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!staged.descriptor.valid()) FailInFolder(file, errno, folder);
  }
  const int descriptor = staged.descriptor.get();
  if (like) {
    // Owner and group first: a change of owner clears bits that fchmod sets.
    if (::fchown(descriptor, like->st_uid, like->st_gid) != 0)
      ::fchown(descriptor, static_cast<uid_t>(-1), like->st_gid);
    if (::fchmod(descriptor, like->st_mode & 0777) != 0) FailOnFile(file, errno);
  }
  WriteAll(descriptor, bytes, file);
  if (::fsync(descriptor) != 0) FailOnFile(file, errno);
  return staged;
}

// Nothing stands at `file`: the staged file takes the name, and never
// replaces anything that appeared there meanwhile.
void WriteNewFile(const fs::path& file, std::string_view bytes) {
  const fs::path folder = FolderOf(file);
  SweepAbandonedWorkFolders(folder);
  StagedFile staged = Stage(folder, file, bytes);
  RunBeforePlacing();
  if (staged.work) {
    MoveWithoutReplacing(staged.named, file, kWrite);
    return;
  }
  // A link never replaces an existing name.
  if (::linkat(AT_FDCWD, ProcessPathOf(staged.descriptor.get()).c_str(), AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW) !=
      0) {
    if (errno == EEXIST) Fail(file, FileProblem::AppearedMeanwhile, file);
    FailOnFile(file, errno);
  }
}

// `found` is the regular file that `file` leads to (through links, if any):
// it is replaced whole by a rename in its own folder, unless something else
// took its place meanwhile. Other hard links of it keep the earlier content.
void ReplaceRegularFile(const fs::path& file, const struct stat& found, std::string_view bytes) {
  std::error_code error;
  const fs::path target = fs::canonical(file, error);
  if (error) FailOnFile(file, error.value());
  const fs::path folder = target.parent_path();
  SweepAbandonedWorkFolders(folder);
  StagedFile staged = Stage(folder, file, bytes, &found);
  staged.name(folder, file);
  RunBeforePlacing();
  struct stat now {};
  if (::lstat(target.c_str(), &now) != 0 || !SameFile(now, found)) Fail(file, FileProblem::ChangedMeanwhile, file);
  if (::rename(staged.named.c_str(), target.c_str()) != 0) FailOnFile(file, errno);
}

}  // namespace

void WriteFileWhole(const fs::path& file, std::string_view bytes) {
  if (const auto descriptor = DescriptorNamedBy(file)) {
    WriteToDescriptor(*descriptor, bytes, file);
    return;
  }
  // Opened without waiting: a FIFO nobody reads fails at once. Opening a
  // regular file for writing is the check that this user may write it.
  Descriptor target(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat status {};
  if (!target.valid()) {
    const int error = errno;
    if (error == ENOENT && ::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
      std::error_code ignored;
      Fail(file, FileProblem::DanglingLink, file, PathText(fs::read_symlink(file, ignored)));
    }
    if (error == ENOENT && !file.has_filename()) FailInFolder(file, ENOENT, file);
    if (error == ENOENT) return WriteNewFile(file, bytes);
    if (error == ENXIO && ::stat(file.c_str(), &status) == 0) {
      if (S_ISFIFO(status.st_mode)) Fail(file, FileProblem::NoReader, file);
      if (S_ISSOCK(status.st_mode)) Fail(file, FileProblem::Unwritable, file);
    }
    FailOnFile(file, error);
  }
  if (::fstat(target.get(), &status) != 0) FailOnFile(file, errno);
  if (S_ISREG(status.st_mode)) {
    target.reset();
    ReplaceRegularFile(file, status, bytes);
    return;
  }
  // A FIFO or a device: written through, now waiting as a write does.
  const int flags = ::fcntl(target.get(), F_GETFL);
  if (flags == -1 || ::fcntl(target.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) FailOnFile(file, errno);
  WriteAll(target.get(), bytes, file);
}

}  // namespace dadarivo::platform
