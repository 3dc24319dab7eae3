// The parish's readings file: what it sets, and each malformed file refused
// with its line and reason, before anything is set.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "settings/parish_settings.h"
#include "settings/readings_file.h"
#include "support/temp_dir.h"

namespace dadarivo::settings {
namespace {

using yeardata::LectionaryReadings;
using yeardata::ParishOptions;

constexpr char kHeader[] = "year,sunday,readings\r\n";

TEST(ParseReadingsTest, ReadsQuotedAndPlainFields) {
  const ParsedReadings parsed = ParseReadings(
      "\xEF\xBB\xBF"
      "year,sunday,readings\r\n"
      "C,proper-19,\"Jeremiah 4:11-12, 22-28; Psalm 14; 1 Timothy 1:12-17; Luke 15:1-10\"\r\n"
      "\r\n"
      " A , advent-1 , Isaiah 2:1-5; Psalm 122\n"
      "B,baptism-of-the-lord,\"The \"\"Baptism\"\": Mark 1:4-11\"\n"
      "A,epiphany-9,\"\"\n"
      "B,christmas-2,Jeremiah 31:7-14; Sirach 24:1-12 — Ἰωάννης 1:1-18");
  ASSERT_FALSE(parsed.problem) << parsed.problem->line << ": " << parsed.problem->reason;
  EXPECT_EQ(parsed.readings,
            (LectionaryReadings{
                {{'C', "proper-19"}, "Jeremiah 4:11-12, 22-28; Psalm 14; 1 Timothy 1:12-17; Luke 15:1-10"},
                {{'A', "advent-1"}, "Isaiah 2:1-5; Psalm 122"},
                {{'B', "baptism-of-the-lord"}, "The \"Baptism\": Mark 1:4-11"},
                {{'A', "epiphany-9"}, ""},
                {{'B', "christmas-2"}, "Jeremiah 31:7-14; Sirach 24:1-12 — Ἰωάννης 1:1-18"},
            }));
}

struct MalformedCase {
  std::string text;
  int line;
  std::string reason;
  friend void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.text; }
};

class MalformedReadingsTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedReadingsTest, IsRefusedWithTheLineAndTheReason) {
  const MalformedCase& c = GetParam();
  const ParsedReadings parsed = ParseReadings(c.text);
  ASSERT_TRUE(parsed.problem);
  EXPECT_EQ(parsed.problem->line, c.line);
  EXPECT_EQ(parsed.problem->reason, c.reason);
  EXPECT_TRUE(parsed.readings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedReadingsTest,
    ::testing::Values(
        MalformedCase{"", 1, "the first line is 'year,sunday,readings', and the file is empty"},
        MalformedCase{"year,sunday\nA,advent-1\n", 1, "the first line is 'year,sunday,readings', not 'year,sunday'"},
        MalformedCase{std::string(kHeader) + "D,advent-1,Isaiah 2:1-5\n", 2,
                      "unknown lectionary year 'D' (the years are 'A', 'B' and 'C')"},
        MalformedCase{std::string(kHeader) + "a,advent-1,Isaiah 2:1-5\n", 2,
                      "unknown lectionary year 'a' (the years are 'A', 'B' and 'C')"},
        MalformedCase{std::string(kHeader) + "A,proper-29,Isaiah\n", 2, "unknown Sunday 'proper-29'"},
        MalformedCase{std::string(kHeader) + "A,epiphany-1,Isaiah\n", 2, "unknown Sunday 'epiphany-1'"},
        MalformedCase{std::string(kHeader) + "A,advent-1,Isaiah\nB,advent-1,Mark\nA,advent-1,Psalm\n", 4,
                      "year A 'advent-1' is given twice (first on line 2)"},
        MalformedCase{std::string(kHeader) + "A,advent-1\n", 2, "a line has 3 fields (year,sunday,readings), not 2"},
        MalformedCase{std::string(kHeader) + "A,advent-1,Isaiah 2:1-5, Psalm 122\n", 2,
                      "a line has 3 fields (year,sunday,readings), not 4"},
        MalformedCase{std::string(kHeader) + "A,advent-1,\"Isaiah 2:1-5\n", 2, "a quote that is never closed"},
        MalformedCase{std::string(kHeader) + "A,advent-1,\"Isaiah\" 2:1-5\n", 2,
                      "text after a closing quote (a quote inside a field is doubled)"},
        MalformedCase{std::string(kHeader) + "A,advent-1,Isaiah \"2:1-5\"\n", 2,
                      "a quote inside a field that does not begin with one"},
        MalformedCase{std::string(kHeader) + "A,advent-1,\"Isaiah 2:1-5;\nPsalm 122\"\nB,advent-1,Mark\n", 2,
                      "the readings hold a line break (a note is one line)"},
        MalformedCase{std::string(kHeader) + "A,advent-1,Isaiah 2:1-5 | Psalm 122\n", 2,
                      "the readings hold '|', which the calendar's notes cannot"},
        MalformedCase{std::string(kHeader) + "A,advent-1,Isaiah\nB,advent-1,Jes\xE9ja 64:1-9\n", 3,
                      "the text is not UTF-8"}));

TEST(ReadReadingsFileTest, NamesTheFileAndTheLineAndSetsNothing) {
  const testing::TempDir folder;
  const auto file = folder / "rcl.csv";
  std::ofstream(file, std::ios::binary) << kHeader << "A,advent-1,Isaiah 2:1-5\nA,proper-30,Luke\n";
  LectionaryReadings readings{{{'B', "advent-1"}, "Isaiah 64:1-9"}};
  const LectionaryReadings before = readings;
  EXPECT_EQ(ReadReadingsFile(file, readings),
            "the readings file '" + file.string() + "' line 3: unknown Sunday 'proper-30'");
  EXPECT_EQ(readings, before);
  EXPECT_EQ(ReadReadingsFile(folder / "missing.csv", readings),
            "the readings file '" + (folder / "missing.csv").string() + "' does not exist");
  EXPECT_EQ(ReadReadingsFile(folder.path(), readings),
            "the readings file '" + folder.path().string() + "' is not a file");
  EXPECT_EQ(readings, before);
}

// The settings file names the readings; a relative name is in its folder.
TEST(ReadParishSettingsTest, ReadsTheReadingsFileBesideTheSettings) {
  const testing::TempDir folder;
  std::ofstream(folder / "rcl.csv", std::ios::binary) << kHeader << "C,proper-19,Luke 15:1-10\n";
  std::ofstream(folder / "dadarivo11.conf", std::ios::binary) << "lectionary = true\nreadings = rcl.csv\n";
  ParishOptions options;
  ASSERT_EQ(ReadParishSettings(folder / "dadarivo11.conf", options), "");
  EXPECT_TRUE(options.lectionary);
  EXPECT_EQ(options.readings, (LectionaryReadings{{{'C', "proper-19"}, "Luke 15:1-10"}}));

  std::ofstream(folder / "rcl.csv", std::ios::binary) << kHeader << "C,proper-19,Luke\nC,proper-19,Luke\n";
  ParishOptions refused;
  EXPECT_EQ(ReadParishSettings(folder / "dadarivo11.conf", refused),
            "'" + (folder / "dadarivo11.conf").string() + "' line 2: the readings file '" +
                (folder / "rcl.csv").string() + "' line 3: year C 'proper-19' is given twice (first on line 2)");
  EXPECT_EQ(refused, ParishOptions{});
  std::ofstream(folder / "dadarivo11.conf", std::ios::binary) << "lectionary = yes\n";
  EXPECT_EQ(ReadParishSettings(folder / "dadarivo11.conf", refused),
            "'" + (folder / "dadarivo11.conf").string() + "' line 1: 'lectionary' is 'true' or 'false', not 'yes'");
}

}  // namespace
}  // namespace dadarivo::settings
