#pragma once

namespace dadarivo::wizard {

// Runs the program as the wizard: shows the window and returns the exit
// status once it has closed.
int runWizardApplication(int& argc, char** argv);

}  // namespace dadarivo::wizard
