#include "settings/parish_settings.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "common/text.h"
#include "errors/program_error.h"
#include "platform/program_identity.h"
#include "platform/program_info.h"
#include "settings/readings_file.h"
#include "settings/settings_file.h"
#include "yeardata/zone_rules_lookup.h"

namespace dadarivo::settings {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// An IANA name is made of parts such as "America", "Port-au-Prince",
// "Etc/GMT+5": nothing else may reach the zone look-up, no path of the system.
bool IsZoneName(std::string_view name) {
  const auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '_' ||
           c == '-' || c == '+';
  };
  return !name.empty() && std::all_of(name.begin(), name.end(), allowed) && name.front() != '/' && name.back() != '/' &&
         name.find("//") == std::string_view::npos;
}

std::string SetTimeZone(yeardata::ParishOptions& options, std::string_view value) {
  if (!IsZoneName(value)) return "unknown time zone " + Quoted(value);
  try {
    yeardata::ZoneRuleFor(value);
  } catch (const errors::ProgramError& error) {
    return ToUtf8(error.description());
  }
  options.timeZone = value;
  return {};
}

std::string SetSwitch(bool& option, std::string_view key, std::string_view value) {
  if (value != "true" && value != "false") return Quoted(key) + " is 'true' or 'false', not " + Quoted(value);
  option = value == "true";
  return {};
}

std::string SetReadings(yeardata::ParishOptions& options, std::string_view value) {
  if (value.empty()) return "'readings' needs a FILE";
  return ReadReadingsFile(std::filesystem::path(std::u8string(value.begin(), value.end())), options.readings);
}

std::string SetColours(yeardata::ParishOptions& options, std::string_view value) {
  yeardata::ParishOptions chosen = options;
  chosen.blueAdvent = chosen.rose = false;
  while (true) {
    const auto comma = value.find(',');
    const std::string_view scheme = value.substr(0, comma);
    if (scheme == "blue-advent") {
      chosen.blueAdvent = true;
    } else if (scheme == "rose") {
      chosen.rose = true;
    } else if (scheme != "default") {
      return "unknown colour scheme " + Quoted(scheme) + " (the schemes are 'default', 'blue-advent' and 'rose')";
    }
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  options = chosen;
  return {};
}

}  // namespace

std::string SetParishOption(yeardata::ParishOptions& options, std::string_view key, std::string_view value) {
  if (key == kTimeZoneKey) return SetTimeZone(options, value);
  if (key == kObservedKey) return SetSwitch(options.observed, key, value);
  if (key == kColoursKey) return SetColours(options, value);
  if (key == kLectionaryKey) return SetSwitch(options.lectionary, key, value);
  if (key == kReadingsKey) return SetReadings(options, value);
  return "unknown key " + Quoted(key);
}

std::filesystem::path SettingsFilePath() {
  const auto folder = platform::UserConfigDirectory(program_info::kProductName);
  if (folder.empty()) return {};
  return folder / std::filesystem::path(program_info::kExecutableName + Text(u".conf"));
}

std::string ReadParishSettings(const std::filesystem::path& file, yeardata::ParishOptions& options) {
  const auto utf8 = file.u8string();
  const std::string named = Quoted(std::string(utf8.begin(), utf8.end()));
  std::error_code error;
  if (file.empty() || !std::filesystem::exists(file, error)) return {};
  if (!std::filesystem::is_regular_file(file, error)) return named + " is not a file";
  std::ifstream stream(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (!stream.is_open() || stream.bad()) return named + " could not be read";
  const ParsedSettings parsed = ParseSettings(text);
  const auto at = [&](int line) { return named + " line " + std::to_string(line) + ": "; };
  if (parsed.problem) return at(parsed.problem->line) + parsed.problem->reason;
  yeardata::ParishOptions read = options;
  for (const SettingsEntry& entry : parsed.entries) {
    std::string value = entry.value;
    if (entry.key == kReadingsKey && !value.empty()) {
      const std::filesystem::path readings(std::u8string(value.begin(), value.end()));
      const auto resolved = (file.parent_path() / readings).u8string();
      if (readings.is_relative()) value.assign(resolved.begin(), resolved.end());
    }
    if (std::string problem = SetParishOption(read, entry.key, value); !problem.empty()) {
      return at(entry.line) + problem;
    }
  }
  options = read;
  return {};
}

}  // namespace dadarivo::settings
