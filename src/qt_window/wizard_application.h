#pragma once

#include "wizard_core/wizard_core.h"

namespace dadarivo::qt_window {

// Runs the program as the wizard for the church year `year`: shows the window
// and returns the exit status once it has closed.
int RunWizardApplication(int& argc, char** argv, wizard_core::WizardYear year);

}  // namespace dadarivo::qt_window
