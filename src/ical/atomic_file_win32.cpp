// WriteFileAtomically for Windows: the content goes to a new file beside the
// target, is flushed, and MoveFileExW puts it in the target's place.
#include <windows.h>

#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "ical/atomic_file.h"

namespace dadarivo::ical {
namespace {

Text TextOf(const std::wstring& wide) { return Text(wide.begin(), wide.end()); }

// The system's own words for an error number, without the closing line break.
Text SystemMessage(DWORD systemError) {
  wchar_t buffer[512];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, systemError, 0,
                                buffer, sizeof buffer / sizeof buffer[0], nullptr);
  while (length > 0 && (buffer[length - 1] == L'\r' || buffer[length - 1] == L'\n' || buffer[length - 1] == L' ')) {
    --length;
  }
  if (length == 0) return u"Windows error " + fromUtf8(std::to_string(systemError));
  return TextOf(std::wstring(buffer, length));
}

// The run-time error a system error number stands for.
[[noreturn]] void ThrowFileError(DWORD systemError, const char* what, const std::filesystem::path& file) {
  std::int32_t number = errors::number::kPathFileAccessError;
  Text kind = u"Path/File access error";
  switch (systemError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      number = errors::number::kPathNotFound;
      kind = u"Path not found";
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
      number = errors::number::kPermissionDenied;
      kind = u"Permission denied";
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      number = errors::number::kDiskFull;
      kind = u"Disk full";
      break;
    default:
      break;
  }
  throw errors::ProgramError(number, kind + u": could not " + fromUtf8(what) + u" " + TextOf(file.wstring()) + u" (" +
                                         SystemMessage(systemError) + u")");
}

// The new file beside the target, removed again unless it has been moved
// into place. Failures name the target, the file the user asked for.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) : target_(target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::wstring stem = L"." + target.filename().wstring() + L"." + std::to_wstring(GetCurrentProcessId());
    for (int attempt = 0; handle_ == INVALID_HANDLE_VALUE; ++attempt) {
      path_ = folder / (stem + L"-" + std::to_wstring(attempt) + L".tmp");
      handle_ = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle_ == INVALID_HANDLE_VALUE && (GetLastError() != ERROR_FILE_EXISTS || attempt == 99)) {
        ThrowFileError(GetLastError(), "create", target_);
      }
    }
  }
  ~TemporaryFile() {
    Close();
    if (!moved_) DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(std::string_view content) {
    while (!content.empty()) {
      const DWORD chunk = content.size() > 1u << 30 ? 1u << 30 : static_cast<DWORD>(content.size());
      DWORD written = 0;
      if (!WriteFile(handle_, content.data(), chunk, &written, nullptr))
        ThrowFileError(GetLastError(), "write", target_);
      content.remove_prefix(written);
    }
  }

  // Data to the disk, close: everything that can fail before the move.
  void Finish() {
    if (!FlushFileBuffers(handle_)) ThrowFileError(GetLastError(), "write", target_);
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) ThrowFileError(GetLastError(), "write", target_);
  }

  void Commit() {
    if (!MoveFileExW(path_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      ThrowFileError(GetLastError(), "replace", target_);
    }
    moved_ = true;
  }

 private:
  void Close() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

  std::filesystem::path target_;
  std::filesystem::path path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool moved_ = false;
};

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  TemporaryFile temporary(file);
  temporary.Write(content);
  temporary.Finish();
  temporary.Commit();
}

}  // namespace dadarivo::ical
