#include <windows.h>

#include "platform/file_failure.h"

namespace dadarivo::platform {

FileProblem ProblemOfSystemError(long code) {
  switch (static_cast<DWORD>(code)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return FileProblem::Missing;
    case ERROR_DIRECTORY:
      return FileProblem::PathNotFolder;
    case ERROR_ACCESS_DENIED:
      return FileProblem::NoPermission;
    case ERROR_WRITE_PROTECT:
      return FileProblem::ReadOnlyDisk;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileProblem::DiskFull;
    case ERROR_FILE_TOO_LARGE:
      return FileProblem::TooLarge;
    case ERROR_FILENAME_EXCED_RANGE:
      return FileProblem::NameTooLong;
    case ERROR_CANT_RESOLVE_FILENAME:
      return FileProblem::LinkLoop;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileProblem::Exists;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
      return FileProblem::InUse;
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
      return FileProblem::ReaderGone;
    case ERROR_CRC:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
      return FileProblem::DeviceError;
    case ERROR_INVALID_HANDLE:
      return FileProblem::NotOpen;
    default:
      return FileProblem::Other;
  }
}

Text SystemErrorWords(long code) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  Text words;
  for (DWORD i = 0; i < length; ++i) words += static_cast<char16_t>(buffer[i]);
  if (buffer) LocalFree(buffer);
  while (!words.empty() && (words.back() == u'\n' || words.back() == u'\r' || words.back() == u'.')) words.pop_back();
  if (words.empty()) words = u"error " + DecimalText(code);
  return words;
}

// File names are UTF-16 units here, kept one for one.
Text PathText(const std::filesystem::path& path) {
  const std::wstring& name = path.native();
  return Text(name.begin(), name.end());
}

}  // namespace dadarivo::platform
