#pragma once

#include <filesystem>
#include <string_view>

namespace dadarivo::ical {

// Replaces `file` with `content` all at once: the content goes to a fresh
// temporary file in the same folder, is flushed to the disk and then renamed
// over `file`. Whatever fails, no half-written `file` is left and the
// temporary file is removed. The new file gets the usual permissions for a
// new file (0666 less the umask).
//
// Throws errors::ProgramError with the run-time error that matches the
// system's reason (path not found, permission denied, disk full, ...).
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace dadarivo::ical
