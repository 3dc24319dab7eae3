#include <system_error>

#include "platform/executable_file.h"

namespace dadarivo::platform {

std::filesystem::path ExecutablePath() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

// The product name is compiled in instead.
std::optional<Text> ProductNameOfVersionResource() { return std::nullopt; }

// The program's own folder is where the log goes; there is no second place.
std::filesystem::path LocalApplicationDataFolder() { return {}; }

std::filesystem::path RoamingApplicationDataFolder() { return {}; }

}  // namespace dadarivo::platform
