#pragma once

#include "common/text.h"

namespace dadarivo::wizard_core {

// Where the calendar installs its database: on Windows the fixed
// "C:\Program Files\Feastbook Desktop Calendar\dbcalndr.mdb"; on Linux and
// other Unix "Feastbook Desktop Calendar/dbcalndr.mdb" in the user's data
// folder ($XDG_DATA_HOME, ~/.local/share when that is unset or relative).
// Empty when the environment names no such folder.
Text DefaultDatabasePath();

// A regular file (or a link to one) at `path`; folders, broken links and the
// empty path do not count.
bool IsExistingFile(const Text& path);

}  // namespace dadarivo::wizard_core
