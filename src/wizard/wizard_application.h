#pragma once

#include "yeardata/parish_options.h"

namespace dadarivo::wizard {

// Runs the program as the wizard for the church year `year`: shows the window
// and returns the exit status once it has closed.
int runWizardApplication(int& argc, char** argv, int year, const yeardata::ParishOptions& parish = {});

}  // namespace dadarivo::wizard
