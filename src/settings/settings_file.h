#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dadarivo::settings {

// One "key = value" line of a settings file.
struct SettingsEntry {
  std::string key;
  std::string value;
  int line = 0;  // 1-based
};

// What is wrong with a settings text, and where.
struct SettingsProblem {
  int line = 0;
  std::string reason;
};

// The entries of an INI text: "key = value" lines, blanks around key and
// value ignored; blank lines and lines beginning with '#' or ';' are
// comments; the one section is "[calendar]", and a file may also leave it
// out. Any other line, another section, an empty key or a key given twice
// is a problem: the first one found is returned, with no entries.
struct ParsedSettings {
  std::vector<SettingsEntry> entries;
  std::optional<SettingsProblem> problem;
};
ParsedSettings ParseSettings(std::string_view text);

}  // namespace dadarivo::settings
