#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/file_steps.h"
#include "platform/whole_file.h"
#include "platform/win32_handle.h"

namespace dadarivo::platform {
namespace {

namespace fs = std::filesystem;
constexpr FileAction kWrite = FileAction::Write;

[[noreturn]] void Fail(const fs::path& file, FileProblem problem) {
  ThrowFileFailure(kWrite, file, {problem, file, false, {}});
}

[[noreturn]] void FailInFolder(const fs::path& file, DWORD error, const fs::path& folder) {
  ThrowFileFailure(kWrite, file, SystemFailure(static_cast<long>(error), folder, true));
}

[[noreturn]] void FailOnFile(const fs::path& file, DWORD error) {
  ThrowFileFailure(kWrite, file, SystemFailure(static_cast<long>(error), file, false));
}

void RunBeforePlacing() {
  if (WholeFileSeams().beforePlacing) WholeFileSeams().beforePlacing();
}

void WriteAll(HANDLE handle, std::string_view bytes, const fs::path& file) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 1u << 30 ? 1u << 30 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) FailOnFile(file, GetLastError());
    bytes.remove_prefix(written);
  }
}

// Windows has no unnamed files: the new content is "part" in a work folder
// beside the target, written and flushed to the disk, then closed.
struct StagedFile {
  std::unique_ptr<WorkFolder> work;
  fs::path named;
};

StagedFile Stage(const fs::path& folder, const fs::path& file, std::string_view bytes) {
  StagedFile staged;
  staged.work = std::make_unique<WorkFolder>(folder, file, kWrite);
  staged.named = staged.work->path() / L"part";
  Handle part(CreateFileW(staged.named.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!part.valid()) FailInFolder(file, GetLastError(), folder);
  WriteAll(part.get(), bytes, file);
  if (!FlushFileBuffers(part.get())) FailOnFile(file, GetLastError());
  return staged;
}

struct FileIdentity {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information)) return {};
  return {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

// The file a name leads to, through links.
fs::path FinalPathOf(HANDLE handle, const fs::path& file) {
  std::wstring buffer(32768, L'\0');
  const DWORD length =
      GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  if (length == 0 || length >= buffer.size()) return file;
  buffer.resize(length);
  return fs::path(buffer);
}

void WriteNewFile(const fs::path& file, std::string_view bytes) {
  const fs::path folder = FolderOf(file);
  SweepAbandonedWorkFolders(folder);
  StagedFile staged = Stage(folder, file, bytes);
  RunBeforePlacing();
  MoveWithoutReplacing(staged.named, file, kWrite);
}

// ReplaceFileW gives the new file the replaced one's attributes, security
// and creation time; other hard links keep the earlier content.
void ReplaceRegularFile(const fs::path& file, Handle opened, std::string_view bytes) {
  const fs::path target = FinalPathOf(opened.get(), file);
  const FileIdentity found = IdentityOf(opened.get());
  opened.reset();  // open, it could not be replaced
  const fs::path folder = target.parent_path();
  SweepAbandonedWorkFolders(folder);
  StagedFile staged = Stage(folder, file, bytes);
  RunBeforePlacing();
  Handle now(CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!now.valid() || !(IdentityOf(now.get()) == found)) Fail(file, FileProblem::ChangedMeanwhile);
  now.reset();
  if (!ReplaceFileW(target.c_str(), staged.named.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    FailOnFile(file, GetLastError());
  }
}

}  // namespace

void WriteFileWhole(const fs::path& file, std::string_view bytes) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return WriteNewFile(file, bytes);
    if (error == ERROR_PATH_NOT_FOUND) FailInFolder(file, error, FolderOf(file));
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    Fail(file, FileProblem::IsFolder);
  }
  // Opening it for writing is the check that this user may write it.
  Handle target(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!target.valid()) FailOnFile(file, GetLastError());
  if (GetFileType(target.get()) == FILE_TYPE_DISK) {
    ReplaceRegularFile(file, std::move(target), bytes);
    return;
  }
  // A console, a pipe or a device: written through.
  WriteAll(target.get(), bytes, file);
}

}  // namespace dadarivo::platform
