#pragma once

#include "common/text.h"
#include "yeardata/parish_options.h"

namespace dadarivo::win32_window {

// Runs the wizard window for the church year `year` as the parish keeps it
// (`parish`), reaching the database
// through `driver` (the Access driver when empty), and returns the program's
// exit status once it has closed. The ODBC engine must be installed.
int runWin32Application(int showCommand, const Text& driver, int year, const yeardata::ParishOptions& parish = {});

}  // namespace dadarivo::win32_window
