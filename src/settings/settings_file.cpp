#include "settings/settings_file.h"

namespace dadarivo::settings {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kSection = "[calendar]";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  const auto fail = [&](int line, std::string reason) {
    parsed.entries.clear();
    parsed.problem = SettingsProblem{line, std::move(reason)};
    return parsed;
  };
  // A UTF-8 byte order mark, as Windows editors write it, is no text.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool sectionSeen = false;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line != kSection) {
        return fail(number, "unknown section '" + std::string(line) + "' (the one section is '[calendar]')");
      }
      if (sectionSeen) return fail(number, "section '[calendar]' is given twice");
      sectionSeen = true;
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      return fail(number, "'" + std::string(line) + "' is no 'key = value' line");
    }
    const std::string key(Trimmed(line.substr(0, equals)));
    if (key.empty()) return fail(number, "a value without a key");
    for (const SettingsEntry& entry : parsed.entries) {
      if (entry.key == key) {
        return fail(number, "key '" + key + "' is given twice (first on line " + std::to_string(entry.line) + ")");
      }
    }
    parsed.entries.push_back({key, std::string(Trimmed(line.substr(equals + 1))), number});
  }
  return parsed;
}

}  // namespace dadarivo::settings
