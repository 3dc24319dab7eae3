#pragma once

#include "common/text.h"
#include "wizard_core/wizard_core.h"

namespace dadarivo::win32_window {

// Runs the wizard window for the church year `year` (in a year field the user
// may change, when it was chosen), reaching the database through `driver`
// (the Access driver when empty), and returns the program's exit status once
// it has closed. The ODBC engine must be installed.
int RunWin32Application(int showCommand, const Text& driver, wizard_core::WizardYear year);

}  // namespace dadarivo::win32_window
