#pragma once

#include <filesystem>
#include <string_view>

namespace dadarivo::errors {

// Appends `bytes` to the log file at `path`, creating it when it does not
// exist. Only a regular file is written: whatever else stands at that name
// (a FIFO, a device, a folder) is refused at once, without waiting for a
// reader, as is a file that cannot be opened. True when every byte was
// written.
bool AppendToLogFile(const std::filesystem::path& path, std::string_view bytes) noexcept;

}  // namespace dadarivo::errors
