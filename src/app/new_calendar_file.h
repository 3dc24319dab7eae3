#pragma once

#include <filesystem>

namespace dadarivo::app {

// Creates an empty calendar database at `file`, all or nothing: SQLite (or
// the ODBC driver) builds it in a hidden work folder beside `file`, and it is
// then moved to `file` in one step that never replaces anything (see
// platform::CreateFileWhole). On any failure, or a kill, no file of that name
// appears, and what the work left is removed now or by the next run there.
//
// Throws errors::ProgramError when `file` exists or cannot be created.
void CreateCalendarFile(const std::filesystem::path& file);

}  // namespace dadarivo::app
