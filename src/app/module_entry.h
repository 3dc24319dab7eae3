#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "common/text.h"
#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "platform/loadable_module.h"

namespace dadarivo::app {

// Loads the module at `file` into `module` and returns its function `name`,
// for a Trap body. Throws errors::ProgramError in plain words: `failure`
// ("The window cannot be opened"), then why: the module could not be loaded,
// or it is a library but not `kind` ("the window module").
template <typename Function>
Function* ModuleEntry(std::optional<platform::LoadableModule>& module, const std::filesystem::path& file,
                      const char* name, const Text& failure, const Text& kind) {
  const Text moduleName = FromFileName(file.lexically_normal().string());
  try {
    module.emplace(platform::LoadableModule::load(file));
  } catch (const std::runtime_error& error) {
    throw errors::ProgramError(
        errors::number::kFileNotFound,
        failure + u": its module " + moduleName + u" could not be loaded: " + FromUtf8(error.what()) + u".");
  }
  try {
    return module->function<Function>(name);
  } catch (const std::runtime_error& error) {
    throw errors::ProgramError(errors::number::kFileNotFound, failure + u": " + moduleName + u" is a library but not " +
                                                                  kind + u" (" + FromUtf8(error.what()) + u").");
  }
}

}  // namespace dadarivo::app
