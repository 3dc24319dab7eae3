#include "yeardata/generated_year.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>

#include "errors/program_error.h"
#include "year_table_reading.h"
#include "yeardata/observance_rules.h"
#include "yeardata/year_selection.h"

namespace dadarivo::yeardata {
namespace {

using testing::NamesOf;

// Generated 2011 against the built-in table: every record agrees except the
// two days of Election Day, which the built-in table puts on the first
// Tuesday (11/1/2011) while the rule gives the Tuesday after the first
// Monday (11/8/2011).
TEST(Generated2011, AgreesWithTheBuiltInTableExceptElectionDay) {
  YearTable builtIn;
  LoadYearTable(builtIn);
  const YearTable generated = GenerateYearTable(2011);
  ASSERT_EQ(generated.size(), builtIn.size());
  for (std::size_t i = 0; i < builtIn.size(); ++i) {
    const std::string day = toUtf8(GetField(builtIn[i], u"|", 1));
    if (day == "11/1/2011") {
      EXPECT_EQ(builtIn[i].substr(0, 44), u"11/1/2011|White|All Saints Day^Election Day|");
      EXPECT_EQ(generated[i], u"11/1/2011|White|All Saints Day|" + GetField(builtIn[i], u"|", 4));
    } else if (day == "11/8/2011") {
      EXPECT_EQ(builtIn[i], u"11/8/2011|Green||");
      EXPECT_EQ(generated[i], u"11/8/2011|Green|Election Day|");
    } else {
      EXPECT_EQ(toUtf8(generated[i]), toUtf8(builtIn[i])) << "entry " << i;
    }
  }
}

// Loading a year replaces whatever the table held: 2011 is the built-in
// table, which keeps Election Day on the first Tuesday of November 2011;
// any other year comes from the rules, which give the Tuesday after the
// first Monday (November 2, 2027; November 7, 2028, a leap year).
TEST(YearSelection, LoadingAYearReplacesTheTableWithThatYear) {
  const struct {
    int year;
    std::size_t entries;
    const char* electionDay;
  } cases[] = {{2011, 366, "11/1/2011"}, {2027, 366, "11/2/2027"}, {2028, 367, "11/7/2028"}};
  YearTable chosen{u"left over"};
  for (const auto& c : cases) {
    LoadYearTableFor(c.year, chosen);
    EXPECT_EQ(chosen.size(), c.entries) << c.year;
    EXPECT_EQ(toUtf8(GetField(chosen.front(), u"|", 1)), "1/1/" + std::to_string(c.year));
    EXPECT_EQ(testing::DaysOf(chosen, u"Election Day"), std::vector<std::string>{c.electionDay});
  }
}

TEST(GeneratedYear, YearsOutsideTheRangeAreRefused) {
  YearTable table{u"kept"};
  for (const int year : {2006, 2100, 0, -2011}) {
    EXPECT_THROW(GenerateYearTable(year), errors::ProgramError) << year;
    EXPECT_THROW(LoadYearTableFor(year, table), errors::ProgramError) << year;
  }
  EXPECT_EQ(table, YearTable{u"kept"});
  EXPECT_NO_THROW(GenerateYearTable(2007));
  EXPECT_NO_THROW(GenerateYearTable(2099));
}

// The shape every consumer relies on, over the whole range: one record a day
// in calendar order with four fields, then one empty entry; every rule's name
// exactly once; the characters the SQL quoting depends on kept out.
TEST(GeneratedYear, EveryYearHasTheShapeOfTheYearTable) {
  const std::set<Text> colours = {u"White", u"Green", u"Purple", u"Gray", u"Red"};
  for (int year = 2007; year <= 2099; ++year) {
    SCOPED_TRACE(year);
    const YearTable table = GenerateYearTable(year);
    const bool leap = year % 4 == 0;  // no century years in range but 2100, which is outside
    ASSERT_EQ(table.size(), leap ? 367u : 366u);
    EXPECT_TRUE(table.back().empty());
    std::chrono::sys_days day = std::chrono::year{year} / 1 / 1;
    std::multiset<Text> names;
    for (std::size_t i = 0; i + 1 < table.size(); ++i, day += std::chrono::days{1}) {
      const Text& record = table[i];
      const std::chrono::year_month_day date{day};
      const std::string key = std::to_string(static_cast<unsigned>(date.month())) + "/" +
                              std::to_string(static_cast<unsigned>(date.day())) + "/" + std::to_string(year);
      EXPECT_EQ(toUtf8(GetField(record, u"|", 1)), key);
      EXPECT_EQ(std::count(record.begin(), record.end(), u'|'), 3) << toUtf8(record);
      EXPECT_TRUE(colours.count(GetField(record, u"|", 2))) << toUtf8(record);
      EXPECT_EQ(record.find_first_of(u"\t\r\n"), Text::npos);
      const Text note = GetField(record, u"|", 4);
      EXPECT_EQ(note.find(u'^'), Text::npos);
      if (!note.empty()) {
        EXPECT_TRUE(note.front() != u' ' && note.back() != u' ');
      }
      for (const Text& name : NamesOf(record)) names.insert(name);
    }
    for (const ObservanceRule& rule : ObservanceRules())
      EXPECT_EQ(names.count(Text(rule.name)), 1u) << toUtf8(rule.name);
    EXPECT_EQ(names.size(), ObservanceRules().size());
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
