#pragma once

#include "common/text.h"

namespace dadarivo::wizard {

// Where the calendar installs its database: the fixed Windows path, or on
// Linux and other Unix "Feastbook Desktop Calendar/dbcalndr.mdb" in the
// user's data folder (XDG_DATA_HOME, usually ~/.local/share). Empty when the
// system names no such folder.
Text DefaultDatabasePath();

}  // namespace dadarivo::wizard
