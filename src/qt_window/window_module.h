#pragma once

namespace dadarivo::qt_window {

// The one function the window module exports (under kRunWindowFunction):
// runs the wizard for the church year `year` (in a year field the user may
// change, when `yearChangeable`) and returns the program's exit status once
// the window has closed.
using RunWindowFunction = int(int argc, char** argv, int year, bool yearChangeable);
inline constexpr char kRunWindowFunction[] = "dadarivo11_run_window";

}  // namespace dadarivo::qt_window
