#include "platform/program_identity.h"

#include <system_error>

#include "platform/program_info.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace dadarivo::platform {
namespace {

// The full path of the running executable; empty when the system cannot say.
std::filesystem::path executablePath() {
#ifdef _WIN32
  std::wstring buffer(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  buffer.resize(length);
  return std::filesystem::path(buffer);
#else
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
#endif
}

}  // namespace

Text RunningProgramIdentity::productName() const { return program_info::kProductName; }

Text RunningProgramIdentity::executableName() const {
  const auto path = executablePath();
  return path.empty() ? Text(program_info::kExecutableName) : path.stem().u16string();
}

std::filesystem::path RunningProgramIdentity::applicationDirectory() const {
  const auto path = executablePath();
  if (path.empty()) {
    std::error_code error;
    return std::filesystem::current_path(error);
  }
  return path.parent_path();
}

std::filesystem::path RunningProgramIdentity::userStateDirectory() const { return UserStateDirectory(productName()); }

}  // namespace dadarivo::platform
