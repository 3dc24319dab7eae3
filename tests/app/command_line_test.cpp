#include "app/command_line.h"

#include <fstream>

#include <gtest/gtest.h>

#include "app/commands.h"
#include "support/reporting_harness.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "support/parish_options_of.h"

namespace dadarivo::app {
namespace {

// Parsed on a day whose church year is plain (March 2011).
CommandLine Parse(const std::vector<std::string>& arguments) {
  const testing::FixedClock clock;
  return ParseCommandLine(arguments, clock);
}

struct ParseCase {
  std::vector<std::string> arguments;
  Action action;
  std::string file;
  int year = 2011;
  friend void PrintTo(const ParseCase& c, std::ostream* out) {
    for (const auto& argument : c.arguments) *out << "[" << argument << "]";
  }
};

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, ParsesIntoTheAction) {
  const ParseCase& c = GetParam();
  const CommandLine parsed = Parse(c.arguments);
  EXPECT_EQ(parsed.action, c.action);
  EXPECT_EQ(parsed.file, c.file);
  if (c.action != Action::UsageError) {
    EXPECT_EQ(parsed.year, c.year);
  }
  EXPECT_EQ(parsed.problem.empty(), c.action != Action::UsageError) << parsed.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseCommandLineTest,
    ::testing::Values(
        ParseCase{{}, Action::Wizard, ""}, ParseCase{{"--update", "dbcalndr.mdb"}, Action::Update, "dbcalndr.mdb"},
        ParseCase{{"--update", "/a b/c;d.mdb"}, Action::Update, "/a b/c;d.mdb"},
        // An option word where the FILE belongs is a forgotten FILE; after
        // "--" it is the FILE. A lone "-" is no option word.
        ParseCase{{"--update", "-x.mdb"}, Action::UsageError, ""},
        ParseCase{{"--export-ics", "--year", "2027"}, Action::UsageError, ""},
        ParseCase{{"--create-database", "--help"}, Action::UsageError, ""},
        ParseCase{{"--update", "--driver", "X"}, Action::UsageError, ""},
        ParseCase{{"--export-ics", "-y"}, Action::UsageError, ""},
        ParseCase{{"--export-ics", "--", "--year"}, Action::ExportICalendar, "--year"},
        ParseCase{{"--create-database", "--", "--help"}, Action::CreateDatabase, "--help"},
        ParseCase{{"--update", "-"}, Action::Update, "-"},
        ParseCase{{"--create-database", "new.mdb"}, Action::CreateDatabase, "new.mdb"},
        ParseCase{{"--help"}, Action::Help, ""}, ParseCase{{"--version"}, Action::Version, ""},
        ParseCase{{"--update"}, Action::UsageError, ""}, ParseCase{{"--update", ""}, Action::UsageError, ""},
        ParseCase{{"--update", "a.mdb", "b.mdb"}, Action::UsageError, ""},
        ParseCase{{"--create-database"}, Action::UsageError, ""},
        ParseCase{{"--create-database", "a", "--help"}, Action::UsageError, ""},
        ParseCase{{"--help", "--version"}, Action::UsageError, ""},
        ParseCase{{"--version", "x"}, Action::UsageError, ""}, ParseCase{{"--update=a.mdb"}, Action::UsageError, ""},
        ParseCase{{"-h"}, Action::UsageError, ""}, ParseCase{{"--frobnicate"}, Action::UsageError, ""},
        ParseCase{{"dbcalndr.mdb"}, Action::UsageError, ""}, ParseCase{{""}, Action::UsageError, ""},
        // The year, beside a command or alone for the window.
        ParseCase{{"--year", "2027"}, Action::Wizard, "", 2027},
        ParseCase{{"--update", "a.mdb", "--year", "2007"}, Action::Update, "a.mdb", 2007},
        ParseCase{{"--year", "2099", "--update", "a.mdb"}, Action::Update, "a.mdb", 2099},
        ParseCase{{"--year", "2011"}, Action::Wizard, "", 2011},
        ParseCase{{"--export-ics", "-"}, Action::ExportICalendar, "-"},
        ParseCase{{"--export-ics", "out.ics", "--year", "2030"}, Action::ExportICalendar, "out.ics", 2030},
        ParseCase{{"--create-database", "a.mdb", "--year", "2027"}, Action::UsageError, ""},
        ParseCase{{"--update", "a.mdb", "--export-ics", "b.ics"}, Action::UsageError, ""},
        ParseCase{{"--update", "a.mdb", "--update", "b.mdb"}, Action::UsageError, ""},
        ParseCase{{"--year", "2027", "--help"}, Action::UsageError, ""},
        // "--" ends the options: the FILE follows it, whatever it begins with.
        ParseCase{{"--update", "--", "a.mdb"}, Action::Update, "a.mdb"},
        ParseCase{{"--update", "--", "-a.mdb"}, Action::Update, "-a.mdb"},
        ParseCase{{"--update", "--", "--help"}, Action::Update, "--help"},
        ParseCase{{"--year", "2027", "--export-ics", "--", "-"}, Action::ExportICalendar, "-", 2027},
        ParseCase{{"--update", "--"}, Action::UsageError, ""},
        ParseCase{{"--update", "a.mdb", "--", "b.mdb"}, Action::UsageError, ""},
        ParseCase{{"--update", "--", "a.mdb", "b.mdb"}, Action::UsageError, ""},
        ParseCase{{"--", "--update", "a.mdb"}, Action::UsageError, ""}, ParseCase{{"--"}, Action::Wizard, ""}));

// Every wrong year is a usage error that names the range.
TEST(ParseYearTest, AYearOutsideTheRangeOrNotANumberNamesTheRange) {
  for (const char* year :
       {"2006", "2100", "abc", "", "+2027", "-2027", " 2027", "2027 ", "2027x", "0x7e3", "99999999999999999999"}) {
    SCOPED_TRACE(year);
    const CommandLine parsed = Parse({"--update", "a.mdb", "--year", year});
    EXPECT_EQ(parsed.action, Action::UsageError);
    EXPECT_NE(parsed.problem.find("from 2007 to 2099"), std::string::npos) << parsed.problem;
  }
  EXPECT_NE(Parse({"--year"}).problem.find("from 2007 to 2099"), std::string::npos);
  EXPECT_EQ(Parse({"--year", "2027", "--year", "2027"}).action, Action::UsageError);
}

// FIRST-LAST: both years in the range, FIRST not after LAST, for the
// commands that write years; the window shows one year.
TEST(ParseYearTest, ARangeOfYearsGoesWithTheCommandsThatWriteYears) {
  const struct {
    std::vector<std::string> arguments;
    Action action;
    int first, last;
  } cases[] = {
      {{"--update", "a.mdb", "--year", "2027-2029"}, Action::Update, 2027, 2029},
      {{"--year", "2007-2099", "--export-ics", "-"}, Action::ExportICalendar, 2007, 2099},
      {{"--export-csv", "out.csv", "--year", "2026-2026"}, Action::ExportCsv, 2026, 2026},
      {{"--export-csv", "out.csv", "--year", "2030"}, Action::ExportCsv, 2030, 2030},
      {{"--export-csv", "out.csv"}, Action::ExportCsv, 2011, 2011},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const CommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.action, c.action) << parsed.problem;
    EXPECT_EQ(parsed.year, c.first);
    EXPECT_EQ(parsed.lastYear, c.last);
  }
  for (const char* range : {"2029-2027", "2006-2010", "2090-2100", "2027-", "-2029", "2027--2029", "2027-2029-2030"}) {
    SCOPED_TRACE(range);
    const CommandLine parsed = Parse({"--export-ics", "-", "--year", range});
    EXPECT_EQ(parsed.action, Action::UsageError);
    EXPECT_NE(parsed.problem.find("from 2007 to 2099"), std::string::npos) << parsed.problem;
  }
  EXPECT_EQ(Parse({"--year", "2027-2028"}).action, Action::UsageError);
  EXPECT_EQ(Parse({"--create-database", "a.mdb", "--year", "2027-2028"}).action, Action::UsageError);
}

TEST(ParseCommandLineTest, DriverGoesWithTheUpdateAndTheWindow) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string driver;
  };
  const Case cases[] = {
      {{"--driver", "SQLite3 ODBC Driver", "--update", "a.mdb"}, Action::Update, "SQLite3 ODBC Driver"},
      {{"--update", "a.mdb", "--driver", "X"}, Action::Update, "X"},
      {{"--driver", "Microsoft Access Driver (*.mdb)"}, Action::Wizard, "Microsoft Access Driver (*.mdb)"},
      {{"--update", "a.mdb"}, Action::Update, ""},
      {{"--driver"}, Action::UsageError, ""},
      {{"--driver", ""}, Action::UsageError, ""},
      {{"--driver", "X", "--driver", "Y"}, Action::UsageError, ""},
      {{"--driver", "X", "--create-database", "a.mdb"}, Action::UsageError, ""},
      {{"--driver", "X", "--help"}, Action::UsageError, ""},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.action, c.action) << c.arguments.front() << " " << parsed.problem;
    EXPECT_EQ(parsed.driver, c.driver) << c.arguments.front();
  }
  EXPECT_EQ(Parse({"--update", "a.mdb", "--driver", "X"}).file, "a.mdb");
}

// The church year under way, around the 1st Sunday of Advent. The Sundays are
// the published dates of the 1st Sunday of Advent of those years.
TEST(ParseYearTest, CurrentIsTheChurchYearUnderWayOnTheClocksDay) {
  struct Case {
    int year, month, day;
    int churchYear;
  };
  const Case
      cases[] =
          {
              {2026, 11, 28, 2026},  // Saturday before Advent 1 (November 29, 2026)
              {2026, 11, 29, 2027},  // the Sunday itself
              {2026, 12, 13, 2027}, {2026, 12, 31, 2027}, {2027, 1, 1, 2027},
              {2022, 11, 26, 2022},                       // Advent 1 on its earliest day, November 27
              {2022, 11, 27, 2023}, {2023, 12, 2, 2023},  // and on its latest, December 3
              {2023, 12, 3, 2024},  {2024, 1, 1, 2024},   {2011, 11, 27, 2012},
              {2011, 11, 26, 2011}, {2007, 1, 1, 2007},   {2098, 11, 30, 2099},  // Advent 1, 2098 is November 30
          };
  for (const Case& c : cases) {
    testing::FixedClock clock;
    clock.time.year = c.year;
    clock.time.month = c.month;
    clock.time.day = c.day;
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    for (const auto& arguments : {std::vector<std::string>{"--year", "current"},
                                  std::vector<std::string>{"--update", "a.mdb", "--year", "current"},
                                  std::vector<std::string>{"--year", "current", "--export-ics", "-"}}) {
      const CommandLine parsed = ParseCommandLine(arguments, clock);
      EXPECT_NE(parsed.action, Action::UsageError) << parsed.problem;
      EXPECT_EQ(parsed.year, c.churchYear);
    }
  }
}

TEST(ParseYearTest, ACurrentChurchYearOutsideTheRangeIsAUsageError) {
  testing::FixedClock clock;
  clock.time = {2099, 12, 25, 10, 0, 0, u"Dec"};  // the church year 2100 is under way
  const CommandLine parsed = ParseCommandLine({"--year", "current"}, clock);
  EXPECT_EQ(parsed.action, Action::UsageError);
  EXPECT_NE(parsed.problem.find("2100"), std::string::npos) << parsed.problem;
  EXPECT_NE(parsed.problem.find("from 2007 to 2099"), std::string::npos) << parsed.problem;
}

TEST(UsageErrorLineTest, IsOneLineThatNamesTheProblemAndTheHelpOption) {
  const std::string line = UsageErrorLine(Parse({"--frobnicate"}).problem);
  EXPECT_EQ(line, "dadarivo11: unknown option '--frobnicate'. Try 'dadarivo11 --help'.");
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(VersionTextTest, NamesProgramVersionProductAndDescription) {
  EXPECT_EQ(VersionText(), "dadarivo11 1.00.0018\nFeastbook Desktop Calendar: Database update for 2011\n");
}

TEST(UsageTextTest, NamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* option : {"--update FILE",
                             "--driver NAME",
                             "--create-database FILE",
                             "--export-ics FILE",
                             "--export-csv FILE",
                             "--year FIRST-LAST",
                             "--year YYYY",
                             "--year current",
                             "2007 to 2099",
                             "default 2011",
                             "--help",
                             "--version",
                             "Microsoft Access Driver (*.mdb)",
                             "  3  ",
                             "--time-zone ZONE",
                             "--observed",
                             "--no-observed",
                             "--colours SCHEME[,SCHEME]",
                             "blue-advent",
                             "rose",
                             "--lectionary",
                             "--no-lectionary",
                             "--readings FILE",
                             "year,sunday,readings",
                             "lectionary = true|false",
                             "readings = FILE"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(UsageText, SaysWhereTheUsersLogIs) {
  testing::ScopedEnvironment stateHome("XDG_STATE_HOME", "/var/state");
  EXPECT_NE(UsageText().find("\n  /var/state/Feastbook Desktop Calendar/error.log\n"), std::string::npos)
      << UsageText();
}

// The parish options: from the settings file, then the command line, which
// wins; a refused file or value is a usage error.
struct ParishCase {
  std::string settings;  // the settings file's text; "-" for no file
  std::vector<std::string> arguments;
  yeardata::ParishOptions expected;
  std::string problem;  // a part of the usage error, empty when none
  friend void PrintTo(const ParishCase& c, std::ostream* out) {
    *out << c.settings;
    for (const auto& argument : c.arguments) *out << "[" << argument << "]";
  }
};

class ParishOptionsTest : public ::testing::TestWithParam<ParishCase> {};

TEST_P(ParishOptionsTest, SettingsFileThenCommandLine) {
  const ParishCase& c = GetParam();
  const testing::TempDir folder;
  const auto file = folder / "dadarivo11.conf";
  if (c.settings != "-") std::ofstream(file, std::ios::binary) << c.settings;
  CommandLine parsed = Parse(c.arguments);
  ApplySettingsFile(parsed, file);
  if (c.problem.empty()) {
    ASSERT_NE(parsed.action, Action::UsageError) << parsed.problem;
    EXPECT_EQ(parsed.parish, c.expected);
  } else {
    EXPECT_EQ(parsed.action, Action::UsageError);
    EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
  }
}

yeardata::ParishOptions Lectionary(bool on) {
  yeardata::ParishOptions options;
  options.lectionary = on;
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Precedence, ParishOptionsTest,
    ::testing::Values(
        ParishCase{"-", {"--update", "a.mdb"}, {}, ""},
        ParishCase{"-",
                   {"--export-ics", "-", "--time-zone", "Europe/London", "--observed", "--colours", "rose"},
                   testing::ParishOptionsOf("Europe/London", true, false, true),
                   ""},
        ParishCase{"time-zone = America/Chicago\nobserved = true\ncolours = blue-advent\n",
                   {"--update", "a.mdb"},
                   testing::ParishOptionsOf("America/Chicago", true, true, false),
                   ""},
        ParishCase{"time-zone = America/Chicago\nobserved = true\ncolours = blue-advent\n",
                   {"--time-zone", "Pacific/Honolulu", "--no-observed", "--colours", "default"},
                   testing::ParishOptionsOf("Pacific/Honolulu", false, false, false),
                   ""},
        ParishCase{"observed = false\n",
                   {"--observed", "--update", "a.mdb"},
                   testing::ParishOptionsOf("America/New_York", true, false, false),
                   ""},
        // The file is read, and refused, only for a command that writes a year.
        ParishCase{"colour = rose\n", {"--update", "a.mdb"}, {}, "dadarivo11.conf' line 1: unknown key 'colour'"},
        ParishCase{"colours = rose\nobserved\n", {"--colours", "rose"}, {}, "line 2: 'observed' is no"},
        ParishCase{"colour = rose\n", {"--create-database", "a.mdb"}, {}, ""},
        ParishCase{"-", {"--colours", "rose,purple"}, {}, "option '--colours': unknown colour scheme 'purple'"},
        ParishCase{"-", {"--colours"}, {}, "option '--colours' needs SCHEME[,SCHEME]"},
        ParishCase{"-",
                   {"--time-zone", "Mars/Olympus_Mons"},
                   {},
                   "option '--time-zone': unknown time zone 'Mars/Olympus_Mons' (no zone of that name here)"},
        ParishCase{
            "time-zone = Europe/Atlantis\n", {"--update", "a.mdb"}, {}, "line 1: unknown time zone 'Europe/Atlantis'"},
        ParishCase{"-", {"--time-zone", "--observed"}, {}, "option '--time-zone' needs a ZONE"},
        ParishCase{"-", {"--observed", "--no-observed"}, {}, "given twice"},
        ParishCase{"-", {"--create-database", "a.mdb", "--observed"}, {}, "go with '--update', '--export-ics'"},
        // Lectionary mode: the settings file's switch, which the command line
        // turns off or on; --export-csv takes the parish options too.
        ParishCase{"lectionary = true\n", {"--export-csv", "-"}, Lectionary(true), ""},
        ParishCase{"lectionary = true\nobserved = true\n",
                   {"--update", "a.mdb", "--no-lectionary"},
                   testing::ParishOptionsOf("America/New_York", true, false, false),
                   ""},
        ParishCase{"lectionary = false\n", {"--lectionary"}, Lectionary(true), ""},
        ParishCase{"lectionary = true\n", {"--year", "2027"}, Lectionary(true), ""},  // the window
        ParishCase{
            "lectionary = on\n", {"--update", "a.mdb"}, {}, "line 1: 'lectionary' is 'true' or 'false', not 'on'"},
        ParishCase{"-", {"--lectionary", "--no-lectionary"}, {}, "given twice"},
        ParishCase{"-", {"--help", "--lectionary"}, {}, "option '--help' stands alone"},
        ParishCase{"-", {"--create-database", "a.mdb", "--lectionary"}, {}, "'--lectionary', '--no-lectionary'"},
        ParishCase{"-", {"--readings"}, {}, "option '--readings' needs a FILE"},
        ParishCase{"-",
                   {"--readings", "/nonexistent/rcl.csv"},
                   {},
                   "option '--readings': the readings file '/nonexistent/rcl.csv' does not exist"}));

// The readings file: named on the command line it turns lectionary mode on
// and wins over the settings file's; the settings file's alone does not.
TEST(ParishOptionsTest, ReadingsFromTheCommandLineOrTheSettingsFile) {
  const testing::TempDir folder;
  std::ofstream(folder / "mine.csv", std::ios::binary) << "year,sunday,readings\nA,advent-1,Isaiah 2:1-5\n";
  std::ofstream(folder / "parish.csv", std::ios::binary) << "year,sunday,readings\nB,advent-1,Isaiah 64:1-9\n";
  const auto settings = folder / "dadarivo11.conf";
  std::ofstream(settings, std::ios::binary) << "readings = parish.csv\n";
  const std::string mine = (folder / "mine.csv").string();

  CommandLine fromFile = Parse({"--update", "a.mdb"});
  ApplySettingsFile(fromFile, settings);
  EXPECT_FALSE(fromFile.parish.lectionary);
  EXPECT_EQ(fromFile.parish.readings, (yeardata::LectionaryReadings{{{'B', "advent-1"}, "Isaiah 64:1-9"}}));

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--readings", mine, "--export-ics", "-"}, {"--lectionary", "--readings", mine}}) {
    CommandLine given = Parse(arguments);
    ASSERT_NE(given.action, Action::UsageError) << given.problem;
    ApplySettingsFile(given, settings);
    ASSERT_NE(given.action, Action::UsageError) << given.problem;
    EXPECT_TRUE(given.parish.lectionary);
    EXPECT_EQ(given.parish.readings, (yeardata::LectionaryReadings{{{'A', "advent-1"}, "Isaiah 2:1-5"}}));
  }
  const CommandLine off = Parse({"--readings", mine, "--no-lectionary"});
  EXPECT_EQ(off.action, Action::UsageError);
  EXPECT_EQ(off.problem, "options '--readings' and '--no-lectionary' cannot be combined");
}

TEST(UsageText, SaysWhichSettingsFileIsRead) {
  const testing::TempDir folder;
  testing::ScopedEnvironment configHome("XDG_CONFIG_HOME", folder.path().string());
  const std::string file = (folder / "Feastbook Desktop Calendar" / "dadarivo11.conf").string();
  EXPECT_NE(UsageText().find("\n  " + file + " (not there now: the defaults hold)\n"), std::string::npos)
      << UsageText();
  std::filesystem::create_directories(folder / "Feastbook Desktop Calendar");
  std::ofstream(file) << "observed = true\n";
  EXPECT_NE(UsageText().find("\n  " + file + "\n"), std::string::npos) << UsageText();
}

struct SummaryCase {
  update::UpdateSummary summary;
  std::string line;
  friend void PrintTo(const SummaryCase& c, std::ostream* out) { *out << c.line; }
};

class SummaryLineTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryLineTest, SaysWhatWasWritten) { EXPECT_EQ(SummaryLine(GetParam().summary), GetParam().line); }

TEST(SummaryLineTest, CountsTheErrorsReportedOnTheWay) {
  EXPECT_EQ(SummaryLine({365, 0, 0, 71, 0}, 1),
            "365 days inserted, 0 days updated, 0 days already right, 71 events added, 0 events already present; 1 "
            "error reported.");
  EXPECT_EQ(SummaryLine({0, 2, 363, 0, 72}, 2),
            "0 days inserted, 2 days updated, 363 days already right, 0 events added, 72 events already present; 2 "
            "errors reported.");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SummaryLineTest,
    ::testing::Values(
        SummaryCase{{365, 0, 0, 72, 0},
                    "365 days inserted, 0 days updated, 0 days already right, 72 events added, 0 events already "
                    "present."},
        SummaryCase{{0, 0, 365, 0, 72},
                    "0 days inserted, 0 days updated, 365 days already right, 0 events added, 72 events already "
                    "present."},
        SummaryCase{{1, 1, 1, 1, 1},
                    "1 day inserted, 1 day updated, 1 day already right, 1 event added, 1 event already present."}));

}  // namespace
}  // namespace dadarivo::app
