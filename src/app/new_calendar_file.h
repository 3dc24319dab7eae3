#pragma once

#include <filesystem>

namespace dadarivo::app {

// Creates an empty calendar database at `file`, all or nothing: it is made
// under a temporary name in the same folder and then moved to `file` in one
// step that never replaces an existing file. On any failure (or a kill before
// the move) no file of that name appears, and the temporary file is removed
// whenever the program can still do so.
//
// Throws errors::ProgramError when `file` exists or cannot be created.
void CreateCalendarFile(const std::filesystem::path& file);

}  // namespace dadarivo::app
