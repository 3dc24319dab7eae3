#pragma once

namespace dadarivo::qt_window {

// The one function the window module exports (under kRunWindowFunction):
// runs the wizard for the church year `year` and returns the program's exit
// status once the window has closed.
using RunWindowFunction = int(int argc, char** argv, int year);
inline constexpr char kRunWindowFunction[] = "dadarivo11_run_window";

}  // namespace dadarivo::qt_window
