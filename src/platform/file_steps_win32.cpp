#include <windows.h>

#include <random>
#include <string>

#include "platform/file_steps.h"
#include "platform/win32_handle.h"

namespace dadarivo::platform {

struct WorkFolder::Hold {
  // Open for listing: while it is, nobody can open the folder alone, which
  // is how a sweep tells a living writer's folder.
  Handle folder;
};

namespace {

std::wstring RandomSuffix() {
  static constexpr std::wstring_view kLetters = L"abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::wstring suffix;
  for (int i = 0; i < 6; ++i) suffix += kLetters[pick(random)];
  return suffix;
}

std::wstring Prefix() { return std::wstring(kWorkFolderPrefix.begin(), kWorkFolderPrefix.end()); }

// Removes the files in `path` and then the folder itself.
void RemoveWorkFolder(const std::filesystem::path& path) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((path / L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((path / found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace

WorkFolder::WorkFolder(const std::filesystem::path& folder, const std::filesystem::path& file, FileAction action) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = folder / (Prefix() + RandomSuffix());
    if (!CreateDirectoryW(path_.c_str(), nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_ALREADY_EXISTS) continue;
      ThrowFileFailure(action, file, SystemFailure(static_cast<long>(error), folder, true));
    }
    Handle held(CreateFileW(path_.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                            nullptr));
    if (!held.valid()) continue;  // a sweep holds it, or took it away already
    hold_ = std::make_unique<Hold>(Hold{std::move(held)});
    return;
  }
  ThrowFileFailure(action, file, {FileProblem::Other, folder, true, u"no hidden work name was free"});
}

WorkFolder::~WorkFolder() {
  if (!hold_) return;
  hold_.reset();
  RemoveWorkFolder(path_);
}

void SweepAbandonedWorkFolders(const std::filesystem::path& folder) noexcept {
  try {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder / (Prefix() + L"*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
          (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        continue;
      }
      const std::filesystem::path path = folder / found.cFileName;
      // Opening it alone fails while its writer has it open.
      Handle alone(CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | DELETE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
      if (!alone.valid()) continue;
      alone.reset();
      RemoveWorkFolder(path);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  } catch (...) {
    // A sweep never fails the write it comes before.
  }
}

bool NameIsTaken(const std::filesystem::path& path, const std::filesystem::path& file, FileAction action) {
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
  ThrowFileFailure(action, file, SystemFailure(static_cast<long>(error), path, false));
}

void MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, FileAction action) {
  // Without MOVEFILE_REPLACE_EXISTING an existing name is refused.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
    ThrowFileFailure(action, to, {FileProblem::AppearedMeanwhile, to, false, {}});
  }
  ThrowFileFailure(action, to, SystemFailure(static_cast<long>(error), to, false));
}

}  // namespace dadarivo::platform
