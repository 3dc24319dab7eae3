#include "content_lines.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace dadarivo::testing {

int ExpectWellFormedLines(const std::string& text) {
  std::size_t start = 0;
  int lines = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the text does not end in CRLF";
      break;
    }
    const std::string line = text.substr(start, end - start);
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    EXPECT_LE(line.size(), 75u);
    EXPECT_EQ(ToUtf8(FromUtf8(line)), line) << "not whole UTF-8";
    EXPECT_FALSE(line.empty());
    EXPECT_NE(line, " ") << "a continuation line that adds nothing";
    start = end + 2;
    ++lines;
  }
  return lines;
}

}  // namespace dadarivo::testing
