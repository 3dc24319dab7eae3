#pragma once

#include <filesystem>
#include <optional>

#include "common/text.h"

// What the operating system says about the running program's file.
namespace dadarivo::platform {

// The full path of the running executable; empty when the system cannot say.
std::filesystem::path ExecutablePath();

// The product name of the executable's version resource; nothing where the
// system has no version resources or the file carries none.
std::optional<Text> ProductNameOfVersionResource();

// The user's local application data folder; empty where the system has none.
std::filesystem::path LocalApplicationDataFolder();

// The user's roaming application data folder (%APPDATA%); empty where the
// system has none.
std::filesystem::path RoamingApplicationDataFolder();

}  // namespace dadarivo::platform
