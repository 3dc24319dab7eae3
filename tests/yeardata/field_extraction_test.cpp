#include "yeardata/field_extraction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "common/text.h"
#include "errors/error_numbers.h"
#include "errors/program_error.h"

namespace dadarivo::yeardata {
namespace {

constexpr std::int16_t kLowest = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t kHighest = std::numeric_limits<std::int16_t>::max();

struct FieldCase {
  const char* name;
  Text text;
  Text delimiter;
  std::int16_t field;
  Text expected;
};

const FieldCase kFieldCases[] = {
    {"record date", u"1/1/2011|White|New Year's Day|", u"|", 1, u"1/1/2011"},
    {"record colour", u"1/1/2011|White|New Year's Day|", u"|", 2, u"White"},
    {"record titles", u"1/1/2011|White|New Year's Day|", u"|", 3, u"New Year's Day"},
    {"record note after the last delimiter", u"1/1/2011|White|New Year's Day|", u"|", 4, u""},
    {"record field past the end", u"1/1/2011|White|New Year's Day|", u"|", 5, u""},
    {"empty middle fields", u"1/2/2011|White||", u"|", 3, u""},
    {"first of two titles", u"Trinity Sunday^Fathers Day", u"^", 1, u"Trinity Sunday"},
    {"second of two titles", u"Trinity Sunday^Fathers Day", u"^", 2, u"Fathers Day"},
    {"no third title", u"Trinity Sunday^Fathers Day", u"^", 3, u""},
    {"single title", u"New Year's Day", u"^", 1, u"New Year's Day"},
    {"no second title", u"New Year's Day", u"^", 2, u""},
    {"no delimiter, field 0", u"abc", u"|", 0, u"abc"},
    {"no delimiter, field -1", u"abc", u"|", -1, u"abc"},
    {"field -32767 is field 1", u"a|b", u"|", -32767, u"a"},
    {"field 0 is field 1", u"a|b", u"|", 0, u"a"},
    {"leading delimiter, field 1", u"|a|b", u"|", 1, u""},
    {"leading delimiter, field 2", u"|a|b", u"|", 2, u"a"},
    {"leading delimiter, field 3", u"|a|b", u"|", 3, u"b"},
    {"adjacent delimiters enclose an empty field", u"a||c", u"|", 2, u""},
    {"fields after an empty one keep their numbers", u"a||c", u"|", 3, u"c"},
    {"only delimiters", u"||", u"|", 3, u""},
    {"two-unit delimiter", u"a::b::c", u"::", 2, u"b"},
    {"two-unit delimiter, last field", u"a::b::c", u"::", 3, u"c"},
    {"overlapping occurrence is not counted", u"a:::b", u"::", 2, u":b"},
    {"overlap leaves no third field", u"a:::b", u"::", 3, u""},
    {"odd run of a two-unit delimiter", u"xaaay", u"aa", 2, u"ay"},
    {"other case does not split", u"aXbxc", u"x", 1, u"aXb"},
    {"other case does not split, field 2", u"aXbxc", u"x", 2, u"c"},
    {"delimiter longer than the text", u"ab", u"abc", 1, u"ab"},
    {"empty text, field 1", u"", u"|", 1, u""},
    {"empty text, field 0", u"", u"|", 0, u""},
    {"empty text, field 7", u"", u"|", 7, u""},
    {"empty text, field -4", u"", u"|", -4, u""},
    {"highest field number", u"a|b", u"|", kHighest, u""},
    {"non-ASCII delimiter", u"a\u2019b\u2019c", u"\u2019", 2, u"b"},
    // Matching is on code units: a lone low surrogate splits a surrogate pair.
    {"code units, not characters", u"x\U0001F600y", u"\xDE00", 1, u"x\xD83D"},
    {"empty delimiter, field 1", u"abc", u"", 1, u"abc"},
    {"empty delimiter, field 0", u"abc", u"", 0, u"abc"},
    {"empty delimiter, field -5", u"abc", u"", -5, u"abc"},
    {"empty delimiter, field 2", u"abc", u"", 2, u""},
    {"empty delimiter, highest field", u"abc", u"", kHighest, u""},
    {"empty delimiter, empty text", u"", u"", 1, u""},
};

// Every caller asks through GetFieldRange with no last field, so a single
// field must come out the same on all three paths.
TEST(FieldExtraction, SingleFields) {
  for (const auto& c : kFieldCases) {
    EXPECT_EQ(GetField(c.text, c.delimiter, c.field), c.expected) << c.name;
    EXPECT_EQ(GetFieldRange(c.text, c.delimiter, c.field), c.expected) << c.name << " (range, last omitted)";
    EXPECT_EQ(GetFieldRange(c.text, c.delimiter, c.field, c.field), c.expected) << c.name << " (range n..n)";
  }
}

struct RangeCase {
  const char* name;
  Text text;
  Text delimiter;
  std::int16_t first;
  std::int16_t last;
  Text expected;
};

const RangeCase kRangeCases[] = {
    {"last 0 means first", u"a|b|c", u"|", 2, 0, u"b"},
    {"first above last", u"a|b|c", u"|", 3, 2, u""},
    {"first above a negative last", u"a|b|c", u"|", 1, -1, u""},
    {"first above the lowest last, no overflow", u"a|b|c", u"|", 1, kLowest, u""},
    {"two fields", u"a|b|c", u"|", 1, 2, u"a|b"},
    {"all fields", u"a|b|c", u"|", 1, 3, u"a|b|c"},
    {"inner fields", u"a|b|c|d", u"|", 2, 3, u"b|c"},
    {"stops at the last field", u"a|b|c", u"|", 2, 9, u"b|c"},
    {"highest last", u"a|b|c", u"|", 1, kHighest, u"a|b|c"},
    {"range past the end", u"a|b|c", u"|", 4, 6, u""},
    {"empty fields are kept", u"a||c|", u"|", 2, 4, u"|c|"},
    {"whole record", u"1/2/2011|White||", u"|", 1, 4, u"1/2/2011|White||"},
    {"first 0 counts as 1", u"a|b|c", u"|", 0, 2, u"a|b"},
    {"negative first counts as 1", u"a|b|c", u"|", -3, 2, u"a|b"},
    {"negative range is field 1", u"a|b|c", u"|", -3, -1, u"a"},
    {"two-unit delimiter", u"a::b::c", u"::", 2, 3, u"b::c"},
    {"empty text", u"", u"|", 1, 3, u""},
    {"empty delimiter from field 1", u"abc", u"", 1, 3, u"abc"},
    {"empty delimiter from below 1", u"abc", u"", -2, 4, u"abc"},
    {"empty delimiter from field 2", u"abc", u"", 2, 3, u""},
};

TEST(FieldExtraction, Ranges) {
  for (const auto& c : kRangeCases) {
    EXPECT_EQ(GetFieldRange(c.text, c.delimiter, c.first, c.last), c.expected) << c.name;
  }
}

// A range to the highest field number over a text with more fields than
// that: the join ends after exactly 32767 fields.
TEST(FieldExtraction, RangeToTheHighestFieldOfALongText) {
  Text text;
  for (int i = 0; i < 40000; ++i) text += u"x|";
  const Text range = GetFieldRange(text, u"|", 1, kHighest);
  EXPECT_EQ(range.size(), 2u * kHighest - 1);
  EXPECT_EQ(range.back(), u'x');
  EXPECT_EQ(GetField(text, u"|", kHighest), u"x");
}

void expectOverflow(const char* name, const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << name << ": no error";
  } catch (const errors::ProgramError& e) {
    EXPECT_EQ(e.number(), errors::number::kOverflow) << name;
    EXPECT_EQ(e.description(), u"Overflow") << name;
  }
}

TEST(FieldExtraction, LowestFieldNumberOverflows) {
  expectOverflow("GetField", [] { GetField(u"a|b", u"|", kLowest); });
  expectOverflow("GetField, empty text", [] { GetField(u"", u"|", kLowest); });
  expectOverflow("GetField, empty delimiter", [] { GetField(u"a", u"", kLowest); });
  expectOverflow("GetFieldRange, last omitted", [] { GetFieldRange(u"a|b", u"|", kLowest); });
  expectOverflow("GetFieldRange, range", [] { GetFieldRange(u"a|b", u"|", kLowest, 2); });
}

}  // namespace
}  // namespace dadarivo::yeardata
