#include "yeardata/generated_year.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>

#include "errors/program_error.h"
#include "year_table_reading.h"
#include "yeardata/built_in_year.h"
#include "yeardata/observance_rules.h"
#include "yeardata/year_selection.h"

namespace dadarivo::yeardata {
namespace {

// Generated 2011 against the built-in year: every day agrees, Election Day
// too (the Tuesday after the first Monday of November, 11/8/2011).
TEST(Generated2011, AgreesWithTheBuiltInYear) {
  const ChurchYear builtIn = LoadBuiltInYear();
  const ChurchYear generated = GenerateChurchYear(2011);
  ASSERT_EQ(generated.size(), builtIn.size());
  for (std::size_t i = 0; i < builtIn.size(); ++i) {
    EXPECT_EQ(generated[i], builtIn[i]) << "day " << testing::KeyOf(builtIn[i].date);
  }
}

// Election Day is the Tuesday after the first Monday of November (2 U.S.C. 7):
// November 8, 2011 (the built-in year), November 2, 2027, November 7, 2028 (a
// leap year).
TEST(YearSelection, EachYearIsChosenWithItsOwnDays) {
  const struct {
    int year;
    std::size_t days;
    const char* electionDay;
  } cases[] = {{2011, 365, "11/8/2011"}, {2027, 365, "11/2/2027"}, {2028, 366, "11/7/2028"}};
  for (const auto& c : cases) {
    const ChurchYear chosen = ChurchYearFor(c.year);
    EXPECT_EQ(chosen.size(), c.days) << c.year;
    EXPECT_EQ(chosen.front().date, std::chrono::year{c.year} / 1 / 1);
    EXPECT_EQ(testing::DaysOf(chosen, u"Election Day"), std::vector<std::string>{c.electionDay});
  }
}

TEST(GeneratedYear, YearsOutsideTheRangeAreRefused) {
  for (const int year : {2006, 2100, 0, -2011}) {
    EXPECT_THROW(GenerateChurchYear(year), errors::ProgramError) << year;
    EXPECT_THROW(ChurchYearFor(year), errors::ProgramError) << year;
  }
  EXPECT_NO_THROW(GenerateChurchYear(2007));
  EXPECT_NO_THROW(GenerateChurchYear(2099));
}

// The shape every consumer relies on, over the whole range: one day after
// another from January 1 to December 31; every rule's name exactly once,
// with the key of its rule (Juneteenth from 2021); the characters the day records are split on
// kept out of names and notes.
TEST(GeneratedYear, EveryYearHasTheShapeOfAChurchYear) {
  for (int year = 2007; year <= 2099; ++year) {
    SCOPED_TRACE(year);
    const ChurchYear days = GenerateChurchYear(year);
    const bool leap = year % 4 == 0;  // no century years in range but 2100, which is outside
    ASSERT_EQ(days.size(), leap ? 366u : 365u);
    std::chrono::sys_days expected = std::chrono::year{year} / 1 / 1;
    std::multiset<Text> names;
    for (const ChurchDay& day : days) {
      EXPECT_EQ(std::chrono::sys_days{day.date}, expected);
      expected += std::chrono::days{1};
      for (const DayObservance& observance : day.observances) {
        names.insert(observance.name);
        const std::size_t rank = RuleRank(observance.name);
        ASSERT_LT(rank, ObservanceRules().size());
        EXPECT_EQ(observance.key, ObservanceRules()[rank].key);
      }
      const Text note = DayNote(day);
      EXPECT_EQ(note.find_first_of(u"|^\t\r\n"), Text::npos);
      EXPECT_EQ(testing::TitlesOf(day).find_first_of(u"|\t\r\n"), Text::npos);
      if (!note.empty()) {
        EXPECT_TRUE(note.front() != u' ' && note.back() != u' ');
      }
    }
    const bool juneteenth = year >= 2021;  // Pub. L. 117-17, June 17, 2021
    for (const ObservanceRule& rule : ObservanceRules()) {
      const bool kept = rule.name != u"Juneteenth National Independence Day" || juneteenth;
      EXPECT_EQ(names.count(Text(rule.name)), kept ? 1u : 0u) << ToUtf8(rule.name);
    }
    EXPECT_EQ(names.size(), ObservanceRules().size() - (juneteenth ? 0 : 1));
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
