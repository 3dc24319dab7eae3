#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "settings/parish_settings.h"
#include "settings/settings_file.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "support/parish_options_of.h"

namespace dadarivo::settings {
namespace {

using yeardata::ParishOptions;

TEST(ParseSettingsTest, ReadsKeysAndValuesWithOrWithoutTheSection) {
  for (const std::string text : {"time-zone = America/Chicago\n# a comment\n\n; another\nobserved=true\r\n",
                                 "\xEF\xBB\xBF[calendar]\n  time-zone\t=  America/Chicago  \nobserved = true"}) {
    const ParsedSettings parsed = ParseSettings(text);
    ASSERT_FALSE(parsed.problem) << parsed.problem->reason;
    ASSERT_EQ(parsed.entries.size(), 2u);
    EXPECT_EQ(parsed.entries[0].key, "time-zone");
    EXPECT_EQ(parsed.entries[0].value, "America/Chicago");
    EXPECT_EQ(parsed.entries[1].key, "observed");
    EXPECT_EQ(parsed.entries[1].value, "true");
  }
  EXPECT_EQ(ParseSettings("a = 1\n\n# x\nb = 2\n").entries.at(1).line, 4);
}

struct MalformedCase {
  std::string text;
  int line;
  std::string reason;  // a part of the reason
  friend void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.text; }
};

class MalformedSettingsTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSettingsTest, IsRefusedWithItsLineAndReason) {
  const MalformedCase& c = GetParam();
  const ParsedSettings parsed = ParseSettings(c.text);
  ASSERT_TRUE(parsed.problem);
  EXPECT_TRUE(parsed.entries.empty());
  EXPECT_EQ(parsed.problem->line, c.line);
  EXPECT_NE(parsed.problem->reason.find(c.reason), std::string::npos) << parsed.problem->reason;
}

INSTANTIATE_TEST_SUITE_P(Lines, MalformedSettingsTest,
                         ::testing::Values(MalformedCase{"observed = true\njust words\n", 2,
                                                         "'just words' is no 'key = value' line"},
                                           MalformedCase{"[lectionary]\n", 1, "unknown section '[lectionary]'"},
                                           MalformedCase{"[calendar]\n[calendar]\n", 2, "given twice"},
                                           MalformedCase{"\n = true\n", 2, "a value without a key"},
                                           MalformedCase{"colours = rose\n# x\ncolours = default\n", 3,
                                                         "key 'colours' is given twice (first on line 1)"}));

// What a settings file sets, and what it refuses with its line.
struct FileCase {
  std::string text;
  ParishOptions expected;
  std::string problem;  // the end of the report, empty when read
  friend void PrintTo(const FileCase& c, std::ostream* out) { *out << c.text; }
};

class ReadParishSettingsTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ReadParishSettingsTest, SetsTheOptionsOrNamesTheFileAndLine) {
  const FileCase& c = GetParam();
  const testing::TempDir folder;
  const auto file = folder / "dadarivo11.conf";
  std::ofstream(file, std::ios::binary) << c.text;
  ParishOptions options;
  const std::string problem = ReadParishSettings(file, options);
  if (c.problem.empty()) {
    EXPECT_EQ(problem, "");
    EXPECT_EQ(options, c.expected);
  } else {
    EXPECT_EQ(problem, "'" + file.string() + "' " + c.problem);
    EXPECT_EQ(options, ParishOptions{}) << "nothing is set from a refused file";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadParishSettingsTest,
    // Zones other than the default are the command line's tests: the Windows
    // build knows no other.
    ::testing::Values(
        FileCase{"", ParishOptions{}, ""},
        FileCase{"[calendar]\ntime-zone = America/New_York\nobserved = true\ncolours = blue-advent,rose\n",
                 testing::ParishOptionsOf("America/New_York", true, true, true), ""},
        FileCase{"colours = rose\nobserved = false\n", testing::ParishOptionsOf("America/New_York", false, false, true),
                 ""},
        FileCase{"colours = default\n", ParishOptions{}, ""},
        FileCase{"observed = true\ncolour = rose\n", ParishOptions{}, "line 2: unknown key 'colour'"},
        FileCase{"observed = yes\n", ParishOptions{}, "line 1: 'observed' is 'true' or 'false', not 'yes'"},
        FileCase{"colours = blue\n", ParishOptions{},
                 "line 1: unknown colour scheme 'blue' (the schemes are 'default', 'blue-advent' and 'rose')"},
        FileCase{"colours = rose,\n", ParishOptions{},
                 "line 1: unknown colour scheme '' (the schemes are 'default', 'blue-advent' and 'rose')"},
        FileCase{"time-zone = ../../etc/passwd\n", ParishOptions{}, "line 1: unknown time zone '../../etc/passwd'"},
        FileCase{"time-zone =\n", ParishOptions{}, "line 1: unknown time zone ''"}));

TEST(ReadParishSettingsTest, AMissingFileSetsNothingAndAFolderIsRefused) {
  const testing::TempDir folder;
  ParishOptions options = testing::ParishOptionsOf("Europe/London", true, false, false);
  EXPECT_EQ(ReadParishSettings(folder / "none.conf", options), "");
  EXPECT_EQ(options, testing::ParishOptionsOf("Europe/London", true, false, false));
  EXPECT_EQ(ReadParishSettings(folder.path(), options), "'" + folder.path().string() + "' is not a file");
}

TEST(SettingsFilePathTest, IsInTheUsersConfigurationFolder) {
#ifndef _WIN32
  {
    testing::ScopedEnvironment config("XDG_CONFIG_HOME", "/srv/config");
    EXPECT_EQ(SettingsFilePath(), "/srv/config/Feastbook Desktop Calendar/dadarivo11.conf");
  }
  testing::ScopedEnvironment config("XDG_CONFIG_HOME", "relative/is/ignored");
  testing::ScopedEnvironment home("HOME", "/home/parish");
  EXPECT_EQ(SettingsFilePath(), "/home/parish/.config/Feastbook Desktop Calendar/dadarivo11.conf");
#else
  EXPECT_EQ(SettingsFilePath().filename(), "dadarivo11.conf");
  EXPECT_EQ(SettingsFilePath().parent_path().filename(), "Feastbook Desktop Calendar");
#endif
}

}  // namespace
}  // namespace dadarivo::settings
