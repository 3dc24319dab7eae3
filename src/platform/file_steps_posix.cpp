#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/file_steps.h"
#include "platform/posix_descriptor.h"

namespace dadarivo::platform {

struct WorkFolder::Hold {
  Descriptor folder;  // open, with this process's flock on it
};

namespace {

std::string RandomSuffix() {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += kLetters[pick(random)];
  return suffix;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path` still names the folder `held` is open on.
bool StillNamed(const std::filesystem::path& path, int held) {
  struct stat named {};
  struct stat open {};
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(held, &open) == 0 && SameFile(named, open);
}

// Empties the open folder `held` and removes it as `path`.
void RemoveWorkFolder(const std::filesystem::path& path, int held) {
  const int listing = ::dup(held);
  if (listing >= 0) {
    if (DIR* entries = ::fdopendir(listing)) {
      ::rewinddir(entries);
      while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") ::unlinkat(held, entry->d_name, 0);
      }
      ::closedir(entries);
    } else {
      ::close(listing);
    }
  }
  ::rmdir(path.c_str());
}

}  // namespace

WorkFolder::WorkFolder(const std::filesystem::path& folder, const std::filesystem::path& file, FileAction action) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = folder / (std::string(kWorkFolderPrefix) + RandomSuffix());
    if (::mkdir(path_.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      ThrowFileFailure(action, file, SystemFailure(errno, folder, true));
    }
    Descriptor held(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!held.valid()) continue;  // a sweep took it away already
    // EWOULDBLOCK: a sweep holds it and removes it. A file system without
    // locks leaves the folder unlocked, and so never swept.
    if (::flock(held.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    if (!StillNamed(path_, held.get())) continue;  // swept before it was locked
    hold_ = std::make_unique<Hold>(Hold{std::move(held)});
    return;
  }
  ThrowFileFailure(action, file, {FileProblem::Other, folder, true, u"no hidden work name was free"});
}

WorkFolder::~WorkFolder() {
  if (hold_) RemoveWorkFolder(path_, hold_->folder.get());
}

void SweepAbandonedWorkFolders(const std::filesystem::path& folder) noexcept {
  DIR* entries = ::opendir(folder.c_str());
  if (!entries) return;
  while (const dirent* entry = ::readdir(entries)) {
    if (!std::string_view(entry->d_name).starts_with(kWorkFolderPrefix)) continue;
    const std::filesystem::path path = folder / entry->d_name;
    Descriptor held(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!held.valid() || ::fstat(held.get(), &status) != 0 || status.st_uid != ::geteuid()) continue;
    // Locked: its writer lives. Only a lock this process holds proves the
    // writer gone.
    if (::flock(held.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (StillNamed(path, held.get())) RemoveWorkFolder(path, held.get());
  }
  ::closedir(entries);
}

bool NameIsTaken(const std::filesystem::path& path, const std::filesystem::path& file, FileAction action) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) return true;
  if (errno != ENOENT) ThrowFileFailure(action, file, SystemFailure(errno, path, false));
  return false;
}

void MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, FileAction action) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  // A file system that knows no such rename: a hard link refuses an
  // existing name too.
  if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return;
    }
  }
  if (errno == EEXIST) ThrowFileFailure(action, to, {FileProblem::AppearedMeanwhile, to, false, {}});
  ThrowFileFailure(action, to, SystemFailure(errno, to, false));
}

}  // namespace dadarivo::platform
