// The iCalendar writer against libical, which reads back each value it
// wrote: folding and escaping must give back exactly what went in.

#include "ical/ics_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_lines.h"
#include "parsed_calendar.h"

namespace dadarivo::testing {
namespace {

using ical::IcsWriter;

// One calendar with an event per value, the value as its DESCRIPTION.
std::string CalendarOfDescriptions(const std::vector<std::string>& values) {
  IcsWriter calendar;
  calendar.Begin("VCALENDAR");
  calendar.AddText("VERSION", "2.0");
  calendar.AddText("PRODID", "-//dadarivo11 tests//EN");
  for (std::size_t i = 0; i < values.size(); ++i) {
    calendar.Begin("VEVENT");
    calendar.AddText("UID", std::to_string(i) + "@tests");
    calendar.AddValue("DTSTART", "20110313", "VALUE=DATE");
    calendar.AddText("DESCRIPTION", values[i]);
    calendar.End("VEVENT");
  }
  calendar.End("VCALENDAR");
  return calendar.text();
}

// `pattern` repeated, then filled up with "a" to exactly `octets` octets.
// It never ends in a blank: libical, like other readers, drops blanks at the
// end of a content line.
std::string ValueOf(const std::vector<std::string>& pattern, std::size_t octets) {
  std::string value;
  for (std::size_t i = 0; value.size() + pattern[i % pattern.size()].size() <= octets; ++i) {
    value += pattern[i % pattern.size()];
  }
  value.append(octets - value.size(), 'a');
  if (value.back() == ' ') value.back() = 'a';
  return value;
}

// Values of every length from 1 to 300 octets, of characters of every UTF-8
// length, with and without blanks (which then fall on every side of a fold):
// each line stays within 75 octets, no fold splits a character, and libical
// reads every value back as it was.
TEST(IcsWriter, ValuesOfEveryLengthFoldCleanlyAndReadBackWhole) {
  // Characters of 1, 2, 3 and 4 octets; each with blanks between; runs of
  // blanks and all four mixed.
  const std::vector<std::vector<std::string>> patterns{
      {"x"},           {"\u00e9"},
      {"\u2019"},      {"\U0001D11E"},
      {"x", " "},      {"\u00e9", " "},
      {"\u2019", " "}, {"\U0001D11E", " "},
      {"x", "  "},     {"\u00e9 ", "\u2019  ", "\U0001D11E", " x"},
  };
  std::vector<std::string> values;
  for (const std::vector<std::string>& pattern : patterns) {
    for (std::size_t octets = 1; octets <= 300; ++octets) values.push_back(ValueOf(pattern, octets));
  }
  const std::string text = CalendarOfDescriptions(values);
  ExpectWellFormedLines(text);
  const ParsedCalendar calendar = ParseCalendar(text);
  ASSERT_TRUE(calendar.parsed);
  ASSERT_EQ(calendar.events.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(calendar.events[i].description, values[i]) << i;
}

TEST(IcsWriter, TextCharactersWithAMeaningReadBackAsThemselves) {
  const struct {
    std::string written;
    std::string read;
  } cases[] = {
      {"a;b,c", "a;b,c"},
      {"back\\slash and \\n not a line break", "back\\slash and \\n not a line break"},
      {"ends in a backslash\\", "ends in a backslash\\"},
      {"two\nlines", "two\nlines"},
      {"CR LF\r\nand a lone CR\rare line breaks", "CR LF\nand a lone CR\nare line breaks"},
      {"\n;,\\", "\n;,\\"},
      {std::string(80, ',') + std::string(80, '\n'), std::string(80, ',') + std::string(80, '\n')},
  };
  std::vector<std::string> values;
  for (const auto& c : cases) values.push_back(c.written);
  const std::string text = CalendarOfDescriptions(values);
  ExpectWellFormedLines(text);
  const ParsedCalendar calendar = ParseCalendar(text);
  ASSERT_EQ(calendar.events.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(calendar.events[i].description, cases[i].read) << i;
}

// A line that fills 75 octets exactly is not folded; one octet more is.
TEST(IcsWriter, ALineIsFoldedOnlyWhenItExceeds75Octets) {
  IcsWriter exact;
  exact.AddText("SUMMARY", std::string(75 - 8, 'x'));
  EXPECT_EQ(exact.text(), "SUMMARY:" + std::string(67, 'x') + "\r\n");
  IcsWriter longer;
  longer.AddText("SUMMARY", std::string(68, 'x'));
  EXPECT_EQ(longer.text(), "SUMMARY:" + std::string(67, 'x') + "\r\n x\r\n");
}

}  // namespace
}  // namespace dadarivo::testing
