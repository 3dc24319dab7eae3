#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "common/text.h"

namespace dadarivo::db {

// An ODBC-style connection string taken apart: "key=value" pairs split on
// ";", keys matched without regard to case, a value in braces may hold ";"
// and "}}" inside braces stands for "}". The first pair of a key counts.
class ConnectionString {
 public:
  // Throws a driver error for a pair without "=" or an unclosed brace.
  static ConnectionString parse(TextView text);

  std::optional<Text> value(TextView key) const;
  // The connection string as it was given.
  const Text& text() const { return text_; }

 private:
  Text text_;
  std::vector<std::pair<Text, Text>> pairs_;
};

// A value as it has to be written into a connection string to arrive
// whole: unchanged, or in braces with "}" doubled when it holds ";", "{" or
// "}".
Text ConnectionStringValue(TextView value);

}  // namespace dadarivo::db
