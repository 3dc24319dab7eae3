// The days holidays are kept on, with the observed days option, over the
// whole range: the federal holidays against python3-holidays' "(Observed)"
// days, Juneteenth (which that version of python3-holidays predates) by the
// rule of 5 U.S.C. 6103(b) written out here, Holocaust Remembrance Day
// against hebcal.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "year_table_reading.h"
#include "yeardata/supported_years.h"
#include "yeardata/year_selection.h"

namespace dadarivo::yeardata {
namespace {

using namespace std::chrono;
using KeptDays = std::set<std::pair<std::string, std::string>>;  // (M/D/YYYY, name)

ParishOptions Observed() {
  ParishOptions parish;
  parish.observed = true;
  return parish;
}

// The "(observed)" events of every year the program writes.
std::map<int, KeptDays> ProgramKeptDays() {
  std::map<int, KeptDays> kept;
  for (int year = kFirstSupportedYear; year <= kLastSupportedYear; ++year) {
    kept[year];
    for (const ChurchDay& day : ChurchYearFor(year, Observed())) {
      for (const DayObservance& observance : day.observances) {
        const std::string name = ToUtf8(observance.name);
        if (name.ends_with(" (observed)")) kept[year].emplace(testing::KeyOf(day.date), name);
      }
    }
  }
  return kept;
}

std::string Key(sys_days day) { return testing::KeyOf(year_month_day{day}); }

TEST(ObservedDays, FederalHolidaysAreKeptOnTheDaysOfTheLaw) {
  // python3-holidays lists a year's days off, the next year's New Year's Day
  // kept on December 31 among them; each day is taken once, in its own year.
  const std::string script =
      "import holidays\n"
      "for y in range(" +
      std::to_string(kFirstSupportedYear) + ", " + std::to_string(kLastSupportedYear + 2) +
      "):\n"
      "    for day, name in holidays.US(years=y).items():\n"
      "        if name.endswith(\"(Observed)\"): print(day.year, day.month, day.day, name)\n";
  const std::map<std::string, std::string> programNames = {
      {"New Year's Day (Observed)", "New Year's Day (observed)"},
      {"Independence Day (Observed)", "US Independence Day (observed)"},
      {"Veterans Day (Observed)", "Veterans Day (observed)"},
      {"Christmas Day (Observed)", "Christmas Day (observed)"},
  };
  std::map<int, KeptDays> expected;
  std::istringstream lines(testing::OutputOf("/usr/bin/python3 -c '" + script + "'"));
  int y = 0;
  unsigned m = 0, d = 0;
  std::string name;
  while (lines >> y >> m >> d && std::getline(lines >> std::ws, name)) {
    ASSERT_TRUE(programNames.contains(name)) << "not mapped here: " << name;
    if (IsSupportedYear(y)) expected[y].emplace(Key(year{y} / m / d), programNames.at(name));
  }
  // Juneteenth, June 19 from 2021: a Saturday is kept on the Friday before, a
  // Sunday on the Monday after.
  for (int juneteenthYear = 2021; juneteenthYear <= kLastSupportedYear; ++juneteenthYear) {
    const sys_days day = year{juneteenthYear} / June / 19;
    const weekday wd{day};
    if (wd == Saturday || wd == Sunday) {
      expected[juneteenthYear].emplace(Key(day + days{wd == Saturday ? -1 : 1}),
                                       "Juneteenth National Independence Day (observed)");
    }
  }
  ASSERT_GT(expected.size(), 50u) << "python3-holidays gave too little";
  std::map<int, KeptDays> program = ProgramKeptDays();
  for (auto& [keptYear, days] : program) {
    std::erase_if(days, [](const auto& day) { return day.second.starts_with("Holocaust"); });
    EXPECT_EQ(days, expected[keptYear]) << keptYear;
  }
  // Juneteenth 2021 fell on a Saturday: federal offices closed on Friday, June 18.
  EXPECT_TRUE(program[2021].contains({"6/18/2021", "Juneteenth National Independence Day (observed)"}));
}

// hebcal keeps Yom HaShoah on the Thursday before a Friday 27 Nisan and on the
// Monday after a Sunday one; that day gets the observed event, in no other year.
TEST(ObservedDays, HolocaustRemembranceDayIsKeptWhereHebcalKeepsIt) {
  const std::map<int, KeptDays> program = ProgramKeptDays();
  int moved = 0;
  for (int y = kFirstSupportedYear; y <= kLastSupportedYear; ++y) {
    std::istringstream lines(testing::OutputOf("hebcal -d " + std::to_string(y)));
    std::string nisan27, yomHaShoah;
    for (std::string line; std::getline(lines, line);) {
      const std::size_t blank = line.find(' ');
      if (blank == std::string::npos) continue;
      if (line.substr(blank + 1).starts_with("27th of Nisan,")) nisan27 = line.substr(0, blank);
      if (line.substr(blank + 1) == "Yom HaShoah") yomHaShoah = line.substr(0, blank);
    }
    ASSERT_FALSE(nisan27.empty() || yomHaShoah.empty()) << y;
    KeptDays expected;
    if (yomHaShoah != nisan27) {
      expected.emplace(yomHaShoah, "Holocaust Remembrance Day (observed)");
      ++moved;
    }
    KeptDays got;
    for (const auto& day : program.at(y)) {
      if (day.second.starts_with("Holocaust")) got.insert(day);
    }
    EXPECT_EQ(got, expected) << y;
  }
  EXPECT_GT(moved, 0);
}

// The observed event comes after the day's other observances.
TEST(ObservedDays, TheObservedEventComesLastOnItsDay) {
  // December 24, 2021: Christmas Eve, then Christmas Day kept (Christmas on a
  // Saturday); December 31, 2021: New Year's Eve, then New Year's Day 2022 kept.
  for (const ChurchDay& day : ChurchYearFor(2021, Observed())) {
    const std::string key = testing::KeyOf(day.date);
    if (key == "12/24/2021") {
      EXPECT_EQ(testing::TitlesOf(day), u"Christmas Eve^Christmas Day (observed)");
    }
    if (key == "12/31/2021") {
      EXPECT_EQ(testing::TitlesOf(day), u"New Year's Eve^New Year's Day (observed)");
    }
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
