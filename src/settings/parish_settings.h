#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "yeardata/parish_options.h"

namespace dadarivo::settings {

// The options' names: keys of the settings file, and with "--" before them
// options of the command line.
inline constexpr char kTimeZoneKey[] = "time-zone";
inline constexpr char kObservedKey[] = "observed";
inline constexpr char kColoursKey[] = "colours";
inline constexpr char kLectionaryKey[] = "lectionary";
inline constexpr char kReadingsKey[] = "readings";

// Sets the option `key` of `options` from its `value` as the settings file
// writes it: a zone name; "true" or "false"; schemes joined by ","; the
// readings file's name, which is read then (a relative name from the
// working folder). Returns what is wrong in words ("unknown colour scheme
// 'blue'"), empty when set.
std::string SetParishOption(yeardata::ParishOptions& options, std::string_view key, std::string_view value);

// This user's settings file: dadarivo11.conf in the product's folder of the
// user's configuration ($XDG_CONFIG_HOME, ~/.config when unset; %APPDATA% on
// Windows). Empty when the environment names no such folder.
std::filesystem::path SettingsFilePath();

// Sets `options` from the settings file `file`; a file that does not exist
// sets nothing. A relative readings file is taken from the settings file's
// folder. Returns what is wrong, naming the file and the line
// ("'/home/a/.config/.../dadarivo11.conf' line 3: unknown key 'colour'"),
// empty when all is well; then `options` is as it was.
std::string ReadParishSettings(const std::filesystem::path& file, yeardata::ParishOptions& options);

}  // namespace dadarivo::settings
