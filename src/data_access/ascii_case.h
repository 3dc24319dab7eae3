#pragma once

#include <string>
#include <string_view>

#include "common/text.h"

namespace dadarivo::db {

// Names in SQL (tables, columns, keywords, connection-string keys) match
// without regard to case. Only ASCII letters fold, as the engine's own
// name matching does.
inline char16_t asciiUpper(char16_t unit) { return (unit >= u'a' && unit <= u'z') ? unit - (u'a' - u'A') : unit; }

inline bool EqualsIgnoringCase(TextView left, TextView right) {
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (asciiUpper(left[i]) != asciiUpper(right[i])) return false;
  }
  return true;
}

inline Text AsciiUppercase(TextView text) {
  Text upper(text);
  for (char16_t& unit : upper) unit = asciiUpper(unit);
  return upper;
}

inline std::string AsciiUppercase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  }
  return upper;
}

}  // namespace dadarivo::db
