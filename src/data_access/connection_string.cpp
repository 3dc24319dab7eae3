#include "data_access/connection_string.h"

#include "data_access/ascii_case.h"
#include "data_access/access_errors.h"

namespace dadarivo::db {
namespace {

errors::ProgramError invalidConnectionString(TextView why) {
  return failure::DriverError(u"The connection string is not valid: " + Text(why));
}

}  // namespace

ConnectionString ConnectionString::parse(TextView text) {
  ConnectionString result;
  result.text_ = Text(text);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t pairEnd = text.find_first_of(u";=", at);
    if (pairEnd == TextView::npos || text[pairEnd] == u';') {
      const TextView stray = TrimmedBlanks(text.substr(at, pairEnd == TextView::npos ? TextView::npos : pairEnd - at));
      if (!stray.empty()) throw invalidConnectionString(u"'" + Text(stray) + u"' has no '='.");
      at = pairEnd == TextView::npos ? text.size() : pairEnd + 1;
      continue;
    }
    const Text key(TrimmedBlanks(text.substr(at, pairEnd - at)));
    at = pairEnd + 1;

    Text value;
    std::size_t valueStart = at;
    while (valueStart < text.size() && text[valueStart] == u' ') ++valueStart;
    if (valueStart < text.size() && text[valueStart] == u'{') {
      // Braced: runs to the first "}" that is not doubled.
      std::size_t i = valueStart + 1;
      bool closed = false;
      while (i < text.size()) {
        if (text[i] == u'}') {
          if (i + 1 < text.size() && text[i + 1] == u'}') {
            value += u'}';
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        value += text[i++];
      }
      if (!closed) throw invalidConnectionString(u"the value of '" + key + u"' has no closing '}'.");
      while (i < text.size() && text[i] == u' ') ++i;
      if (i < text.size() && text[i] != u';') {
        throw invalidConnectionString(u"text follows the closing '}' of '" + key + u"'.");
      }
      at = i < text.size() ? i + 1 : i;
    } else {
      const std::size_t end = text.find(u';', at);
      value = Text(text.substr(at, end == TextView::npos ? TextView::npos : end - at));
      at = end == TextView::npos ? text.size() : end + 1;
    }
    result.pairs_.emplace_back(key, std::move(value));
  }
  return result;
}

std::optional<Text> ConnectionString::value(TextView key) const {
  for (const auto& [name, value] : pairs_) {
    if (EqualsIgnoringCase(name, key)) return value;
  }
  return std::nullopt;
}

Text ConnectionStringValue(TextView value) {
  if (value.find_first_of(u";{}") == TextView::npos) return Text(value);
  Text braced = u"{";
  for (char16_t unit : value) {
    braced += unit;
    if (unit == u'}') braced += u'}';
  }
  braced += u'}';
  return braced;
}

}  // namespace dadarivo::db
