#include <fstream>
#include <system_error>

#include "errors/log_file.h"

namespace dadarivo::errors {

// Windows has no FIFOs at a plain path; a folder or a device name is refused
// by asking what stands there before opening.
bool AppendToLogFile(const std::filesystem::path& path, std::string_view bytes) noexcept {
  try {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return false;
    std::ofstream log(path, std::ios::binary | std::ios::app);
    if (!log.is_open()) return false;
    log.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    log.close();
    return !log.fail();
  } catch (...) {
    return false;
  }
}

}  // namespace dadarivo::errors
