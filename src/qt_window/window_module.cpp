// The window as a module of its own: the program loads it only when it opens
// the window, so its console commands need no Qt library at all.
#include "qt_window/window_module.h"

#include "qt_window/wizard_application.h"

extern "C" __attribute__((visibility("default"))) int dadarivo11_run_window(
    int argc, char** argv, int year, bool yearChangeable, const dadarivo::yeardata::ParishOptions& parish) {
  return dadarivo::qt_window::RunWizardApplication(argc, argv, {year, yearChangeable, parish});
}
