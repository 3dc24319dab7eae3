#include "common/text.h"

#include <gtest/gtest.h>

namespace dadarivo {
namespace {

TEST(TextConversion, RoundTripsNonAsciiAndSupplementaryCharacters) {
  const Text text = u"Epiphany \u2019 \u2013 \U0001F600 end";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"\u2019"), "\xE2\x80\x99");
}

TEST(TextConversion, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    Text expected;
  };
  const Case cases[] = {
      {"a\xFFz", u"a\uFFFDz"},          // a byte that starts nothing
      {"a\xE2\x80", u"a\uFFFD"},        // cut-off sequence at the end
      {"\xC0\xAF", u"\uFFFD"},          // overlong encoding of "/"
      {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.utf8), c.expected) << c.utf8;
  EXPECT_EQ(ToUtf8(Text(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(TextConversion, AppendUtf8AddsToWhatIsThere) {
  std::string out = "x=";
  AppendUtf8(out, u"ab\u00e9cd\U0001F600");
  AppendUtf8(out, u"");
  AppendUtf8(out, Text(1, u'\xDC00') + u"z");
  EXPECT_EQ(out, "x=ab\xC3\xA9" "cd\xF0\x9F\x98\x80" "\xEF\xBF\xBD" "z");
}

TEST(TextConversion, DecimalTextHasSignAndNoGrouping) {
  EXPECT_EQ(DecimalText(0), u"0");
  EXPECT_EQ(DecimalText(1234567), u"1234567");
  EXPECT_EQ(DecimalText(-2147467259), u"-2147467259");
}

}  // namespace
}  // namespace dadarivo

namespace dadarivo {
namespace {

// Any bytes make a name that leads back to the same bytes, and two names
// never become one Text; a byte kept this way is shown as \xNN.
TEST(FileNames, AnyBytesGoThereAndBackAndStayApart) {
  const std::string names[] = {"caf\xc3\xa9", "caf\xe9", "caf\xef\xbf\xbd", "\xed\xb2\x80", "\xff\xfe", "a\xf0\x9f\x8e\x84"};
  for (const std::string& name : names) {
    EXPECT_EQ(ToFileName(FromFileName(name)), name);
    for (const std::string& other : names) {
      if (other != name) {
        EXPECT_NE(FromFileName(name), FromFileName(other));
      }
    }
  }
  EXPECT_EQ(FromFileName("caf\xc3\xa9"), u"caf\u00e9");
  EXPECT_EQ(ToUtf8(FromFileName("caf\xe9.db")), "caf\\xE9.db");
}

}  // namespace
}  // namespace dadarivo
