#include "platform/program_identity.h"

#include <system_error>

#include "platform/executable_file.h"
#include "platform/program_info.h"

namespace dadarivo::platform {

Text RunningProgramIdentity::productName() const {
  if (auto fromResource = ProductNameOfVersionResource()) return *fromResource;
  return program_info::kProductName;
}

Text RunningProgramIdentity::executableName() const {
  const auto path = ExecutablePath();
  return path.empty() ? Text(program_info::kExecutableName) : path.stem().u16string();
}

std::filesystem::path RunningProgramIdentity::applicationDirectory() const {
  const auto path = ExecutablePath();
  if (path.empty()) {
    std::error_code error;
    return std::filesystem::current_path(error);
  }
  return path.parent_path();
}

std::filesystem::path RunningProgramIdentity::userStateDirectory() const { return UserStateDirectory(productName()); }

}  // namespace dadarivo::platform
