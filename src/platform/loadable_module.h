#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace dadarivo::platform {

// A shared module the program loads while it runs (dlopen on Linux and other
// Unix; LoadLibrary is the Windows counterpart), unloaded when the last
// owner lets it go.
class LoadableModule {
 public:
  // The module at `file`; throws std::runtime_error with the reason when it
  // cannot be loaded, also when the file is no whole module of this
  // program's kind (checked before it is mapped).
  static LoadableModule load(const std::filesystem::path& file);

  // The function exported under `name`; throws std::runtime_error when the
  // module has none.
  template <typename Function>
  Function* function(const char* name) const {
    return reinterpret_cast<Function*>(address(name));
  }

 private:
  struct Unload {
    void operator()(void* handle) const noexcept;
  };
  explicit LoadableModule(void* handle) : handle_(handle) {}
  void* address(const char* name) const;

  std::unique_ptr<void, Unload> handle_;
};

}  // namespace dadarivo::platform
