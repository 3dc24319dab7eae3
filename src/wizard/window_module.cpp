// The window as a module of its own: the program loads it only when it opens
// the window, so its console commands need no Qt library at all.
#include "wizard/window_module.h"

#include "wizard/wizard_application.h"

extern "C" __attribute__((visibility("default"))) int dadarivo11_run_window(
    int argc, char** argv, int year, const dadarivo::yeardata::ParishOptions& parish) {
  return dadarivo::wizard::runWizardApplication(argc, argv, year, parish);
}
