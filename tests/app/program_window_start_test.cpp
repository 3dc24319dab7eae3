// A window that cannot be opened is reported, never a crash: no display, a
// platform Qt does not have or cannot start, a window module cut short by an
// interrupted install or one that is no window module at all. Each ends with
// status 1 and one record in error.log naming the cause; with no display to
// show a message box on, the report goes to standard error too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "support/scoped_environment.h"

namespace dadarivo::app {
namespace {

using testing::ScopedEnvironment;

// An X display number that nothing serves on this machine.
std::string UnservedDisplay() {
  const std::string sockets = ReadFile("/proc/net/unix");
  for (int number = 99;; ++number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (!std::filesystem::exists(socket) && sockets.find(socket) == std::string::npos) {
      return ":" + std::to_string(number);
    }
  }
}

// Occurrences of `part` in `text`.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

struct WindowStartCase {
  const char* what;
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  std::function<void(const std::filesystem::path& module)> spoilModule;  // none: the module as built
  const char* cause;                                                     // words of the report that name the cause
};

TEST_F(ProgramTest, AWindowThatCannotBeOpenedIsReportedOnceAndEndsWithOne) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> noDisplay{{"DISPLAY", std::nullopt},
                                                                                  {"QT_QPA_PLATFORM", std::nullopt},
                                                                                  {"WAYLAND_DISPLAY", std::nullopt},
                                                                                  {"XDG_SESSION_TYPE", std::nullopt}};
  auto unreachable = noDisplay;
  unreachable.front().second = UnservedDisplay();
  const WindowStartCase cases[] = {
      {"no display at all", noDisplay, nullptr, "DISPLAY is not set"},
      {"an X display nobody serves", unreachable, nullptr, "cannot be reached"},
      {"a platform Qt does not have", {{"QT_QPA_PLATFORM", "nosuch"}}, nullptr, "no platform plugin \"nosuch\""},
      {"a platform that cannot start here",
       {{"QT_QPA_PLATFORM", "linuxfb:fb=/nonexistent/fb0"}},
       nullptr,
       "Qt stopped"},
      {"a module cut short",
       {{"QT_QPA_PLATFORM", "offscreen"}},
       [](const auto& module) { std::filesystem::resize_file(module, std::filesystem::file_size(module) / 2); },
       "cut short"},
      {"a text file for a module",
       {{"QT_QPA_PLATFORM", "offscreen"}},
       [](const auto& module) { std::ofstream(module, std::ios::trunc) << "half a download\n"; },
       "no ELF header"},
      {"another library for a module",
       {{"QT_QPA_PLATFORM", "offscreen"}},
       [](const auto& module) {
         std::filesystem::copy_file(DADARIVO_PLAIN_MODULE_PATH, module,
                                    std::filesystem::copy_options::overwrite_existing);
       },
       "not the window module"},
  };
  const auto module = addWindowModule();
  const auto pristine = dir_ / "pristine-module.so";
  std::filesystem::copy_file(module, pristine);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::copy_file(pristine, module, std::filesystem::copy_options::overwrite_existing);
    if (c.spoilModule) c.spoilModule(module);
    std::filesystem::remove(program_.parent_path() / "error.log");
    std::vector<std::unique_ptr<ScopedEnvironment>> environment;
    for (const auto& [name, value] : c.environment)
      environment.push_back(std::make_unique<ScopedEnvironment>(name, value));

    const Outcome outcome = run({});

    EXPECT_EQ(outcome.exitStatus, 1) << outcome.err;  // a signal would show as 128 and more
    EXPECT_EQ(Count(errorLog(), "In module: main.OpenWindow\r\n"), 1) << errorLog();
    EXPECT_EQ(Count(errorLog(), "Error Description: "), 1) << errorLog();
    EXPECT_NE(errorLog().find(c.cause), std::string::npos) << errorLog();
    EXPECT_NE(outcome.err.find("The window cannot be opened"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find(c.cause), std::string::npos) << outcome.err;
  }
}

}  // namespace
}  // namespace dadarivo::app
