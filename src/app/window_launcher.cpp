#include "app/window_launcher.h"

#include <optional>

#include "app/command_line.h"
#include "app/module_entry.h"
#include "errors/trap.h"
#include "platform/loadable_module.h"
#include "publish/publish_module.h"
#include "qt_window/window_module.h"

namespace dadarivo::app {

int RunWindow(int argc, char** argv, const platform::ProgramIdentity& identity, errors::ErrorReporter& reporter) {
  // Set by the build: the same relative place in the build and in an
  // installed tree.
  const std::filesystem::path module = identity.applicationDirectory() / DADARIVO_WINDOW_MODULE;
  std::optional<platform::LoadableModule> window;
  qt_window::RunWindowFunction* runWindow = nullptr;
  const bool loaded = errors::Trap(reporter, u"main.OpenWindow", [&] {
    runWindow = ModuleEntry<qt_window::RunWindowFunction>(window, module, qt_window::kRunWindowFunction,
                                                          u"The window cannot be opened", u"the window module");
  });
  if (!loaded) return kExitFailure;
  return runWindow(argc, argv);
}

int RunPublish(int argc, char** argv, const platform::ProgramIdentity& identity, errors::ErrorReporter& reporter) {
  const std::filesystem::path module = identity.applicationDirectory() / DADARIVO_PUBLISH_MODULE;
  std::optional<platform::LoadableModule> publishing;
  publish::PublishFunction* publish = nullptr;
  const bool loaded = errors::Trap(reporter, u"main.Publish", [&] {
    publish = ModuleEntry<publish::PublishFunction>(publishing, module, publish::kPublishFunction,
                                                    u"The calendar cannot be published", u"the publishing module");
  });
  if (!loaded) return kExitFailure;
  return publish(argc, argv);
}

}  // namespace dadarivo::app
