#include "app/window_launcher.h"

#include <optional>
#include <stdexcept>

#include "app/command_line.h"
#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "errors/trap.h"
#include "platform/loadable_module.h"
#include "qt_window/window_module.h"

namespace dadarivo::app {

int RunWindow(int argc, char** argv, int year, bool yearChangeable, const yeardata::ParishOptions& parish,
              const platform::ProgramIdentity& identity, errors::ErrorReporter& reporter) {
  // Set by the build: the same relative place in the build and in an
  // installed tree.
  const std::filesystem::path module = identity.applicationDirectory() / DADARIVO_WINDOW_MODULE;
  std::optional<platform::LoadableModule> window;
  qt_window::RunWindowFunction* runWindow = nullptr;
  const Text moduleName = FromFileName(module.lexically_normal().string());
  const bool loaded = errors::Trap(reporter, u"main.OpenWindow", [&] {
    try {
      window.emplace(platform::LoadableModule::load(module));
    } catch (const std::runtime_error& error) {
      throw errors::ProgramError(errors::number::kFileNotFound, u"The window cannot be opened: its module " +
                                                                    moduleName + u" could not be loaded: " +
                                                                    FromUtf8(error.what()) + u".");
    }
    try {
      runWindow = window->function<qt_window::RunWindowFunction>(qt_window::kRunWindowFunction);
    } catch (const std::runtime_error& error) {
      throw errors::ProgramError(errors::number::kFileNotFound, u"The window cannot be opened: " + moduleName +
                                                                    u" is a library but not the window module (" +
                                                                    FromUtf8(error.what()) + u").");
    }
  });
  if (!loaded) return kExitFailure;
  return runWindow(argc, argv, year, yearChangeable, parish);
}

}  // namespace dadarivo::app
