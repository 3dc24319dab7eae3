#pragma once

#include "common/text.h"
#include "errors/program_error.h"

struct sqlite3;

namespace dadarivo::db {

// Whether SQLite failed while preparing a statement (it could not
// understand it) or while running it.
enum class SqlitePhase { Prepare, Run };

// The program error for a failed SQLite call on `db`, with SQLite's message
// where it has the better one. `path` names the database file in messages.
errors::ProgramError SqliteFailure(sqlite3* db, int code, SqlitePhase phase, const Text& path);

// The messages shared with the checks made when a file is opened.
errors::ProgramError FileInUse(const Text& path);
errors::ProgramError UnrecognizedFormat(const Text& path);

}  // namespace dadarivo::db
