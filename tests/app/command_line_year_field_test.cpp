#include <gtest/gtest.h>

#include "app/command_line.h"
#include "support/reporting_harness.h"

namespace dadarivo::app {
namespace {

// The window shows its year field only when --year chose the year, also
// when that is 2011.
TEST(CommandLineYearField, OnlyAChosenYearGivesTheWindowItsField) {
  const struct {
    std::vector<std::string> arguments;
    bool yearChosen;
  } cases[] = {
      {{}, false},
      {{"--driver", "SQLite3 ODBC Driver"}, false},
      {{"--year", "2027"}, true},
      {{"--year", "2011"}, true},
      {{"--driver", "X", "--year", "2099"}, true},
      {{"--year", "current"}, true},
  };
  const dadarivo::testing::FixedClock clock;
  for (const auto& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.arguments, clock);
    ASSERT_EQ(parsed.action, Action::Wizard);
    EXPECT_EQ(parsed.yearChosen, c.yearChosen) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace dadarivo::app
