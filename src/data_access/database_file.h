#pragma once

#include <filesystem>

#include "common/text.h"
#include "errors/program_error.h"

// The checks made on a database file whichever engine reaches it, so that a
// file is refused alike on every route, in the same words, and before
// anything is written or created.
namespace dadarivo::db {

// What the file system alone can tell: `name` leads to an existing regular
// file whose rollback journal (SQLite's, named after it, beside it) can have
// its name. Returns the file it leads to, links followed; throws a driver
// error naming `name` otherwise.
std::filesystem::path CheckDatabaseFile(const Text& name);

// The file (as CheckDatabaseFile found it) and its folder, where the journal
// goes, may be written.
void CheckDatabaseFileWritable(const Text& name, const std::filesystem::path& realFile);

errors::ProgramError FileNotWritable(const Text& name, TextView why);

}  // namespace dadarivo::db
