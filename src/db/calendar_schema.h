#pragma once

#include <filesystem>

namespace dadarivo::db {

// Creates an empty calendar database (tables Dates, Events and EventDates)
// at `file`. Refuses to overwrite: throws errors::ProgramError when the file
// exists or cannot be created.
void CreateCalendarDatabase(const std::filesystem::path& file);

}  // namespace dadarivo::db
