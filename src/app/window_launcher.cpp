#include "app/window_launcher.h"

#include <optional>
#include <stdexcept>

#include "app/command_line.h"
#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "errors/trap.h"
#include "platform/loadable_module.h"
#include "wizard/window_module.h"

namespace dadarivo::app {

int RunWindow(int argc, char** argv, int year, const yeardata::ParishOptions& parish,
              const platform::ProgramIdentity& identity, errors::ErrorReporter& reporter) {
  // Set by the build: the same relative place in the build and in an
  // installed tree.
  const std::filesystem::path module = identity.applicationDirectory() / DADARIVO_WINDOW_MODULE;
  std::optional<platform::LoadableModule> window;
  wizard::RunWindowFunction* runWindow = nullptr;
  const bool loaded = errors::Trap(reporter, u"main.OpenWindow", [&] {
    try {
      window.emplace(platform::LoadableModule::load(module));
      runWindow = window->function<wizard::RunWindowFunction>(wizard::kRunWindowFunction);
    } catch (const std::runtime_error& error) {
      throw errors::ProgramError(errors::number::kFileNotFound, u"The window cannot be opened: its module " +
                                                                    fromUtf8(module.lexically_normal().string()) +
                                                                    u" could not be loaded (" + fromUtf8(error.what()) +
                                                                    u").");
    }
  });
  if (!loaded) return kExitFailure;
  return runWindow(argc, argv, year, parish);
}

}  // namespace dadarivo::app
