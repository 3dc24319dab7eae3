#pragma once

#include "errors/error_reporter.h"
#include "platform/program_identity.h"

namespace dadarivo::app {

// Opens the window for the church year `year` (in a year field the user may
// change, when `yearChangeable`) from its module beside the program and
// returns the exit status once it has closed. A module that
// cannot be loaded is reported as "main.OpenWindow" and gives kExitFailure.
int RunWindow(int argc, char** argv, int year, bool yearChangeable, const platform::ProgramIdentity& identity,
              errors::ErrorReporter& reporter);

}  // namespace dadarivo::app
