#pragma once

#include "errors/error_reporter.h"
#include "platform/program_identity.h"

namespace dadarivo::app {

// The modules the program loads for what it needs only sometimes.

// Opens the window the arguments ask for (the module reads them, and the
// settings file, itself) from its module beside the program and returns the
// exit status once it has closed. A module that cannot be loaded is reported
// as "main.OpenWindow" and gives kExitFailure.
int RunWindow(int argc, char** argv, const platform::ProgramIdentity& identity, errors::ErrorReporter& reporter);

// Runs --publish from its module beside the program (which parses the
// arguments itself) and returns its exit status. A module that cannot be
// loaded is reported as "main.Publish" and gives kExitFailure.
int RunPublish(int argc, char** argv, const platform::ProgramIdentity& identity, errors::ErrorReporter& reporter);

}  // namespace dadarivo::app
