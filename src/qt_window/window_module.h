#pragma once

namespace dadarivo::qt_window {

// The one function the window module exports (under kRunWindowFunction):
// runs the wizard the program's arguments ask for (its year, and the
// parish's options from them and the settings file, read again by the module:
// nothing but the arguments crosses between the program and the module, which
// have C++ runtimes of their own) and returns the program's exit status once
// the window has closed.
using RunWindowFunction = int(int argc, char** argv);
inline constexpr char kRunWindowFunction[] = "dadarivo11_run_window";

}  // namespace dadarivo::qt_window
