#include <cstdlib>

#include "platform/program_identity.h"

#include "platform/executable_file.h"

namespace dadarivo::platform {
namespace {

#ifndef _WIN32
// An environment variable's value as a path; empty when unset or empty.
std::filesystem::path environmentPath(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

#endif

std::filesystem::path userStateRoot() {
#ifdef _WIN32
  return LocalApplicationDataFolder();
#else
  // The base directory rules: a relative XDG_STATE_HOME is to be ignored.
  if (auto state = environmentPath("XDG_STATE_HOME"); state.is_absolute()) return state;
  if (auto home = environmentPath("HOME"); home.is_absolute()) return home / ".local" / "state";
  return {};
#endif
}

std::filesystem::path userConfigRoot() {
#ifdef _WIN32
  return RoamingApplicationDataFolder();
#else
  if (auto config = environmentPath("XDG_CONFIG_HOME"); config.is_absolute()) return config;
  if (auto home = environmentPath("HOME"); home.is_absolute()) return home / ".config";
  return {};
#endif
}

}  // namespace

std::filesystem::path UserConfigDirectory(const Text& productName) {
  auto root = userConfigRoot();
  if (root.empty() || productName.empty()) return {};
  return root / std::filesystem::path(productName);
}

std::filesystem::path UserStateDirectory(const Text& productName) {
  auto root = userStateRoot();
  if (root.empty() || productName.empty()) return {};
  return root / std::filesystem::path(productName);
}

}  // namespace dadarivo::platform
