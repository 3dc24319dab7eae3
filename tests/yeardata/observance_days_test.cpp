// Every observance of every supported year on the day its published
// definition gives: the definitions are written out below, each in its own
// words (a weekday in a window of seven days, a fixed day, a distance from
// Easter), with Easter from python3-dateutil; the federal holidays are also
// compared with python3-holidays. The Jewish holidays and the seasons have
// their own oracles (hebcal, PyEphem) in their own tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program_year.h"
#include "year_table_reading.h"
#include "yeardata/supported_years.h"

namespace dadarivo::yeardata {
namespace {

using namespace std::chrono;

// Where a definition puts the day in a year.
struct Where {
  enum Kind { kFixed, kWeekdayInWindow, kFromEaster } kind;
  unsigned month = 0;  // the fixed day, or the first of the seven days the weekday falls in
  unsigned day = 0;
  weekday wd{};
  int daysFromEaster = 0;
};

constexpr Where On(unsigned month, unsigned day) { return {Where::kFixed, month, day}; }
// The `wd` from month/day to month/day + 6: "the fourth Thursday of
// November" is the Thursday from November 22 to 28.
constexpr Where WeekdayFrom(weekday wd, unsigned month, unsigned day) {
  return {Where::kWeekdayInWindow, month, day, wd};
}
constexpr Where Easter(int days) { return {Where::kFromEaster, 0, 0, {}, days}; }

struct Definition {
  const char* name;  // as the program names it
  Where where;
  const char* colour = nullptr;  // the day's liturgical colour, where the observance sets it
  // A definition that changed: from `changedIn` on, the day is `since`.
  int changedIn = 0;
  Where since{};
};

const Definition kDefinitions[] = {
    // The church year (Revised Common Lectionary calendar).
    {"Epiphany of the Lord", On(1, 6), "White"},
    {"Baptism of the Lord", WeekdayFrom(Sunday, 1, 7), "White"},  // the Sunday after January 6
    {"Transfiguration of the Lord", Easter(-49), "White"},        // the Sunday before Ash Wednesday
    {"Mardi Gras", Easter(-47)},
    {"Ash Wednesday", Easter(-46), "Purple"},
    {"1st Sunday in Lent", Easter(-42), "Purple"},
    {"2nd Sunday in Lent", Easter(-35), "Purple"},
    {"3rd Sunday in Lent", Easter(-28), "Purple"},
    {"4th Sunday in Lent", Easter(-21), "Purple"},
    {"5th Sunday in Lent", Easter(-14), "Purple"},
    {"Palm Sunday", Easter(-7)},
    {"Maundy Thursday", Easter(-3)},
    {"Good Friday", Easter(-2)},
    {"Great Vigil of Easter", Easter(-1)},
    {"Resurrection of the Lord", Easter(0), "White"},
    {"One Great Hour of Sharing", Easter(0)},  // received on Easter
    {"2nd Sunday Of Easter", Easter(7), "White"},
    {"3rd Sunday Of Easter", Easter(14), "White"},
    {"4th Sunday Of Easter", Easter(21), "White"},
    {"5th Sunday Of Easter", Easter(28), "White"},
    {"6th Sunday Of Easter", Easter(35), "White"},
    {"7th Sunday Of Easter", Easter(42), "White"},
    {"Ascension of the Lord", Easter(39), "White"},
    {"Day of Pentecost", Easter(49), "Red"},
    {"Trinity Sunday", Easter(56), "White"},
    {"World Communion Sunday", WeekdayFrom(Sunday, 10, 1)},  // the first Sunday of October
    {"All Saints Day", On(11, 1), "White"},
    {"Christ the King Sunday", WeekdayFrom(Sunday, 11, 20), "White"},  // the Sunday before Advent
    {"1st Sunday Of Advent", WeekdayFrom(Sunday, 11, 27), "Purple"},   // the Sunday nearest St Andrew (Nov 30)
    {"2nd Sunday Of Advent", WeekdayFrom(Sunday, 12, 4), "Purple"},
    {"3rd Sunday Of Advent", WeekdayFrom(Sunday, 12, 11), "Purple"},
    {"4th Sunday Of Advent", WeekdayFrom(Sunday, 12, 18), "Purple"},
    {"Christmas Eve", On(12, 24)},
    {"Christmas Day", On(12, 25), "White"},
    // US federal holidays (5 U.S.C. 6103) and other national days.
    {"New Year's Day", On(1, 1)},
    {"Martin Luther King, Jr. Day", WeekdayFrom(Monday, 1, 15)},  // third Monday in January
    {"President's Day", WeekdayFrom(Monday, 2, 15)},              // third Monday in February
    {"Memorial Day", WeekdayFrom(Monday, 5, 25)},                 // last Monday in May
    {"US Independence Day", On(7, 4)},
    {"Labor Day", WeekdayFrom(Monday, 9, 1)},      // first Monday in September
    {"Columbus Day", WeekdayFrom(Monday, 10, 8)},  // second Monday in October
    {"Veterans Day", On(11, 11)},
    {"Thanksgiving Day", WeekdayFrom(Thursday, 11, 22)},  // fourth Thursday in November
    {"Election Day", WeekdayFrom(Tuesday, 11, 2)},        // the Tuesday after the first Monday in November (2 U.S.C. 7)
    // Daylight saving time, 15 U.S.C. 260a as amended in 2005, in force from 2007.
    {"Daylight Savings Time Begins", WeekdayFrom(Sunday, 3, 8)},  // second Sunday in March
    {"Daylight Savings Time Ends", WeekdayFrom(Sunday, 11, 1)},   // first Sunday in November
    {"Mother's Day", WeekdayFrom(Sunday, 5, 8)},                  // second Sunday in May (36 U.S.C. 117)
    {"Fathers Day", WeekdayFrom(Sunday, 6, 15)},                  // third Sunday in June (36 U.S.C. 109)
    {"Armed Forces Day", WeekdayFrom(Saturday, 5, 15)},           // third Saturday in May
    {"National Day of Prayer", WeekdayFrom(Thursday, 5, 1)},      // first Thursday in May (36 U.S.C. 119)
    {"Arbor Day", WeekdayFrom(Friday, 4, 24)},                    // last Friday in April
    {"World Day of Prayer", WeekdayFrom(Friday, 3, 1)},           // first Friday in March
    // Super Bowl Sunday: the first Sunday of February until the 2021 season
    // lengthened the NFL's regular season; the second from the game of 2022.
    {"Souperbowl of Caring", WeekdayFrom(Sunday, 2, 1), nullptr, 2022, WeekdayFrom(Sunday, 2, 8)},
    {"Groundhog Day", On(2, 2)},
    {"Lincoln's Birthday", On(2, 12)},
    {"Valentines Day", On(2, 14)},
    {"St. Patrick's Day", On(3, 17)},
    {"April Fool's Day", On(4, 1)},
    {"Flag Day", On(6, 14)},
    {"Halloween", On(10, 31)},
    {"World AIDS Day", On(12, 1)},
    {"Pearl Harbor Day", On(12, 7)},
    {"New Year's Eve", On(12, 31)},
};

// Observances whose days other tests take from their own oracles.
const std::set<std::string> kCheckedElsewhere = {
    "Passover Begins",
    "Holocaust Remembrance Day",
    "Rosh Hashanah",
    "Yom Kippur",
    "Hanukkah",
    "First Day of Spring",
    "First Day of Summer",
    "First Day of Autumn",
    "First Day of Winter",
    "Juneteenth National Independence Day",  // not kept in every year: its own test below
};

// The Super Bowl's published days (the 2026 game as scheduled).
constexpr year_month_day kSuperBowls[] = {
    2007y / February / 4,  2008y / February / 3,  2009y / February / 1,  2010y / February / 7, 2011y / February / 6,
    2012y / February / 5,  2013y / February / 3,  2014y / February / 2,  2015y / February / 1, 2016y / February / 7,
    2017y / February / 5,  2018y / February / 4,  2019y / February / 3,  2020y / February / 2, 2021y / February / 7,
    2022y / February / 13, 2023y / February / 12, 2024y / February / 11, 2025y / February / 9, 2026y / February / 8,
};

// What python3 prints, one "YYYY-MM-DD name" a line, parsed.
std::multimap<std::string, sys_days> PythonDays(const std::string& script) {
  const std::string output = testing::OutputOf("/usr/bin/python3 -c '" + script + "'");
  std::multimap<std::string, sys_days> days;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const sys_days day =
        year{std::stoi(line.substr(0, 4))} / std::stoi(line.substr(5, 2)) / std::stoi(line.substr(8, 2));
    days.emplace(line.substr(11), day);
  }
  return days;
}

const std::string kYearRange =
    "range(" + std::to_string(kFirstSupportedYear) + ", " + std::to_string(kLastSupportedYear + 1) + ")";

// Western Easter of every supported year from python3-dateutil.
std::map<int, sys_days> EasterSundays() {
  std::map<int, sys_days> easters;
  for (const auto& [name, day] : PythonDays("from dateutil.easter import easter\n"
                                            "for y in " +
                                            kYearRange + ": print(easter(y), \"Easter\")\n")) {
    easters[static_cast<int>(year_month_day{day}.year())] = day;
  }
  return easters;
}

sys_days DayIn(const Where& where, int y, sys_days easter) {
  switch (where.kind) {
    case Where::kFixed:
      return year{y} / where.month / where.day;
    case Where::kWeekdayInWindow: {
      const sys_days first = year{y} / where.month / where.day;
      return first + (where.wd - weekday{first});
    }
    case Where::kFromEaster:
      return easter + days{where.daysFromEaster};
  }
  return {};
}

std::string DayText(sys_days day) {
  const year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

using DaysByName = std::map<std::string, std::vector<std::string>>;

DaysByName ProgramDaysByName(const std::vector<testing::ProgramDay>& churchYear) {
  DaysByName days;
  for (const testing::ProgramDay& day : churchYear) {
    for (const std::string& name : day.names) days[name].push_back(DayText(day.date));
  }
  return days;
}

TEST(ObservanceDays, EveryObservanceFallsWhereItsDefinitionPutsIt) {
  const std::map<int, sys_days> easters = EasterSundays();
  ASSERT_EQ(easters.size(), static_cast<std::size_t>(kLastSupportedYear - kFirstSupportedYear + 1));
  for (int y = kFirstSupportedYear; y <= kLastSupportedYear; ++y) {
    SCOPED_TRACE(y);
    const std::vector<testing::ProgramDay> churchYear = testing::ProgramYear(y);
    const DaysByName program = ProgramDaysByName(churchYear);
    std::map<sys_days, const testing::ProgramDay*> byDate;
    for (const testing::ProgramDay& day : churchYear) byDate[day.date] = &day;

    for (const Definition& definition : kDefinitions) {
      const Where& where = definition.changedIn != 0 && y >= definition.changedIn ? definition.since : definition.where;
      sys_days expected = DayIn(where, y, easters.at(y));
      const auto found = program.find(definition.name);
      EXPECT_EQ(found == program.end() ? std::vector<std::string>{} : found->second,
                std::vector<std::string>{DayText(expected)})
          << definition.name;
      if (definition.colour != nullptr && byDate.contains(expected)) {
        EXPECT_EQ(byDate.at(expected)->colour, definition.colour) << definition.name << " on " << DayText(expected);
      }
    }
    for (const auto& [name, days] : program) {
      const bool defined = std::any_of(std::begin(kDefinitions), std::end(kDefinitions),
                                       [&](const Definition& definition) { return name == definition.name; });
      EXPECT_TRUE(defined || kCheckedElsewhere.contains(name)) << "no definition checks " << name;
    }
  }
}

// Juneteenth National Independence Day, June 19, a legal public holiday
// (5 U.S.C. 6103(a)) since the act of June 17, 2021 (Pub. L. 117-17).
TEST(ObservanceDays, JuneteenthIsKeptFrom2021On) {
  const struct {
    int year;
    std::vector<std::string> days;
  } cases[] = {{2007, {}}, {2020, {}}, {2021, {"2021-06-19"}}, {2022, {"2022-06-19"}}, {2099, {"2099-06-19"}}};
  for (const auto& c : cases) {
    EXPECT_EQ(ProgramDaysByName(testing::ProgramYear(c.year))["Juneteenth National Independence Day"], c.days)
        << c.year;
  }
}

// On June 19, 2022 (a Sunday) Juneteenth comes after Fathers Day, the day's
// other civil observance, as the civil observances stand in date order.
TEST(ObservanceDays, JuneteenthFollowsFathersDayOnItsDay) {
  for (const testing::ProgramDay& day : testing::ProgramYear(2022)) {
    if (day.date == 2022y / June / 19) {
      EXPECT_EQ(day.names, (std::vector<std::string>{"Fathers Day", "Juneteenth National Independence Day"}));
    }
  }
}

TEST(ObservanceDays, SouperbowlOfCaringIsOnTheSuperBowlsPublishedDays) {
  for (const year_month_day& game : kSuperBowls) {
    const int y = static_cast<int>(game.year());
    EXPECT_EQ(ProgramDaysByName(testing::ProgramYear(y))["Souperbowl of Caring"],
              std::vector<std::string>{DayText(game)})
        << y;
  }
}

// The federal holidays as python3-holidays gives them (without the days
// off observed for a weekend), and Election Day from its New York calendar,
// which has it in every year from 2015 and in even years before.
TEST(ObservanceDays, FederalHolidaysAgreeWithPythonHolidays) {
  const std::map<std::string, std::string> programNames = {
      {"New Year's Day", "New Year's Day"},
      {"Martin Luther King, Jr. Day", "Martin Luther King, Jr. Day"},
      {"Washington's Birthday", "President's Day"},
      {"Memorial Day", "Memorial Day"},
      {"Independence Day", "US Independence Day"},
      {"Labor Day", "Labor Day"},
      {"Columbus Day", "Columbus Day"},
      {"Veterans Day", "Veterans Day"},
      {"Thanksgiving", "Thanksgiving Day"},
      {"Christmas Day", "Christmas Day"},
      {"Election Day", "Election Day"},
  };
  const std::multimap<std::string, sys_days> holidays = PythonDays(
      "import holidays\n"
      "for y in " +
      kYearRange +
      ":\n"
      "    for day, name in sorted(holidays.US(years=y).items()):\n"
      "        if day.year == y and not name.endswith(\"(Observed)\"): print(day, name)\n"
      "    for day, name in holidays.US(state=\"NY\", years=y).items():\n"
      "        if name == \"Election Day\": print(day, name)\n");
  std::map<int, DaysByName> programYears;
  std::set<std::string> seen;
  for (const auto& [holiday, day] : holidays) {
    const int y = static_cast<int>(year_month_day{day}.year());
    ASSERT_TRUE(programNames.contains(holiday)) << "python3-holidays names a holiday not mapped here: " << holiday;
    if (!programYears.contains(y)) programYears[y] = ProgramDaysByName(testing::ProgramYear(y));
    EXPECT_EQ(programYears[y][programNames.at(holiday)], std::vector<std::string>{DayText(day)}) << holiday << " " << y;
    seen.insert(holiday);
  }
  EXPECT_EQ(seen.size(), programNames.size());
}

}  // namespace
}  // namespace dadarivo::yeardata
