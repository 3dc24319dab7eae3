#include <dlfcn.h>

#include <stdexcept>

#include "platform/elf_module_shape.h"
#include "platform/loadable_module.h"

namespace dadarivo::platform {
namespace {

std::string lastError() {
  const char* reason = dlerror();
  return reason ? reason : "unknown reason";
}

}  // namespace

LoadableModule LoadableModule::load(const std::filesystem::path& file) {
  // Refused before the loader maps it: a module cut short would crash the
  // program when touched, instead of failing here.
  if (auto problem = ElfModuleShapeProblem(file)) throw std::runtime_error(*problem);
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw std::runtime_error(lastError());
  return LoadableModule(handle);
}

void* LoadableModule::address(const char* name) const {
  dlerror();
  void* found = dlsym(handle_.get(), name);
  if (!found) throw std::runtime_error(lastError());
  return found;
}

void LoadableModule::Unload::operator()(void* handle) const noexcept { dlclose(handle); }

}  // namespace dadarivo::platform
