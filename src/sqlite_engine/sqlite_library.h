#pragma once

namespace dadarivo::db {

// Sets SQLite's process-wide options; called before every open, it acts
// only on the first call.
void configureSqliteLibrary();

}  // namespace dadarivo::db
