#pragma once

namespace dadarivo::win32_window {

// Runs the wizard window and returns the program's exit status once it has
// closed. The ODBC engine must be installed.
int runWin32Application(int showCommand);

}  // namespace dadarivo::win32_window
