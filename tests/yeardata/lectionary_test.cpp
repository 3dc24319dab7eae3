// Lectionary mode against the published calendar of the Revised Common
// Lectionary: days its published tables give, and every Sunday of every
// supported year against the definitions written out below in their own
// words, with Easter from python3-dateutil.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "year_table_reading.h"
#include "yeardata/supported_years.h"
#include "yeardata/year_selection.h"

namespace dadarivo::yeardata {
namespace {

using namespace std::chrono;

ParishOptions Lectionary() {
  ParishOptions parish;
  parish.lectionary = true;
  return parish;
}

// The year's days in lectionary mode, by date.
std::map<sys_days, ChurchDay> LectionaryYearDays(int y, const ParishOptions& parish = Lectionary()) {
  std::map<sys_days, ChurchDay> days;
  for (ChurchDay& day : ChurchYearFor(y, parish)) days.emplace(sys_days{day.date}, std::move(day));
  return days;
}

std::vector<std::string> NamesOf(const ChurchDay& day) {
  std::vector<std::string> names;
  for (const DayObservance& observance : day.observances) names.push_back(ToUtf8(observance.name));
  return names;
}

// The day's observance with `name`, or none.
const DayObservance* Named(const ChurchDay& day, const std::string& name) {
  for (const DayObservance& observance : day.observances) {
    if (ToUtf8(observance.name) == name) return &observance;
  }
  return nullptr;
}

// Days the published lectionary calendars give.
struct PublishedSunday {
  sys_days day;
  const char* name;
  const char* year;  // "Year A." ...
};

TEST(LectionarySundays, AreTheDaysThePublishedCalendarsGive) {
  const PublishedSunday published[] = {
      {2016y / September / 11, "17th Sunday after Pentecost (Proper 19)", "Year C."},
      {2018y / December / 16, "3rd Sunday Of Advent", "Year C."},
      // Year A began on November 27, 2022 and ended before December 3, 2023.
      {2022y / November / 20, "Christ the King Sunday", "Year C."},
      {2022y / November / 27, "1st Sunday Of Advent", "Year A."},
      {2023y / December / 3, "1st Sunday Of Advent", "Year B."},
      {2023y / November / 26, "Christ the King Sunday", "Year A."},
      // 2008, the earliest Easter of the range (March 23): two Sundays
      // after the Epiphany, the Propers from 3 to 28.
      {2008y / January / 20, "2nd Sunday after the Epiphany", "Year A."},
      {2008y / January / 27, "3rd Sunday after the Epiphany", "Year A."},
      {2008y / February / 3, "Transfiguration of the Lord", "Year A."},
      {2008y / May / 25, "2nd Sunday after Pentecost (Proper 3)", "Year A."},
      {2008y / November / 16, "27th Sunday after Pentecost (Proper 28)", "Year A."},
      // 2038, the latest (April 25): seven Sundays after the Epiphany, the
      // Propers from 8 to 28.
      {2038y / February / 28, "8th Sunday after the Epiphany", "Year A."},
      {2038y / June / 27, "2nd Sunday after Pentecost (Proper 8)", "Year A."},
      {2038y / November / 14, "22nd Sunday after Pentecost (Proper 28)", "Year A."},
      // 2012 began on a Sunday: the 1st Sunday after Christmas Day of the year before.
      {2012y / January / 1, "1st Sunday after Christmas Day", "Year B."},
      {2011y / January / 2, "2nd Sunday after Christmas Day", "Year A."},
      {2016y / December / 25, "Christmas Day", "Year A."},
      {2016y / January / 3, "2nd Sunday after Christmas Day", "Year C."},
  };
  for (const PublishedSunday& sunday : published) {
    const year_month_day date{sunday.day};
    SCOPED_TRACE(sunday.name);
    const ChurchDay day = LectionaryYearDays(static_cast<int>(date.year())).at(sunday.day);
    const DayObservance* named = Named(day, sunday.name);
    ASSERT_NE(named, nullptr) << ::testing::PrintToString(NamesOf(day));
    EXPECT_TRUE(ToUtf8(named->note).starts_with(sunday.year)) << ToUtf8(named->note);
    EXPECT_TRUE(ToUtf8(DayNote(day)).starts_with(sunday.year)) << ToUtf8(DayNote(day));
  }
}

// Counted in the years the published tables list.
TEST(LectionarySundays, CountTheSundaysAfterTheEpiphanyAndThePropers) {
  const struct {
    int year;
    int afterEpiphany;  // numbered ones, the Baptism and Transfiguration left out
    std::string firstProper, lastProper;
  } years[] = {{2008, 2, "proper-3", "proper-28"}, {2038, 7, "proper-8", "proper-28"}};
  for (const auto& y : years) {
    SCOPED_TRACE(y.year);
    int afterEpiphany = 0;
    std::vector<std::string> propers;
    for (const auto& [date, day] : LectionaryYearDays(y.year)) {
      for (const DayObservance& observance : day.observances) {
        if (observance.key.starts_with("epiphany-")) ++afterEpiphany;
        if (observance.key.starts_with("proper-")) propers.push_back(observance.key);
      }
    }
    EXPECT_EQ(afterEpiphany, y.afterEpiphany);
    ASSERT_FALSE(propers.empty());
    EXPECT_EQ(propers.front(), y.firstProper);
    EXPECT_EQ(propers.back(), y.lastProper);
  }
}

// 2019: January 6 is a Sunday, the Epiphany itself; the Baptism is the
// Sunday after, and no Sunday is the 2nd after Christmas Day.
TEST(LectionarySundays, AJanuary6OnASundayIsTheEpiphany) {
  const auto days = LectionaryYearDays(2019);
  EXPECT_EQ(NamesOf(days.at(2019y / January / 6)), std::vector<std::string>{"Epiphany of the Lord"});
  EXPECT_EQ(NamesOf(days.at(2019y / January / 13)), std::vector<std::string>{"Baptism of the Lord"});
  EXPECT_EQ(NamesOf(days.at(2019y / January / 20)), std::vector<std::string>{"2nd Sunday after the Epiphany"});
  EXPECT_TRUE(ToUtf8(DayNote(days.at(2019y / January / 6))).starts_with("Year C. Epiphany closes"));
}

// The Sunday's name comes after the church observances, before the civil
// ones; its year leads the day's note, before World Communion Sunday's.
TEST(LectionarySundays, ComeAfterTheChurchObservances) {
  const auto days = LectionaryYearDays(2011);
  EXPECT_EQ(NamesOf(days.at(2011y / October / 2)),
            (std::vector<std::string>{"World Communion Sunday", "16th Sunday after Pentecost (Proper 22)"}));
  EXPECT_TRUE(ToUtf8(DayNote(days.at(2011y / October / 2))).starts_with("Year A. On World Communion Sunday"));
  EXPECT_EQ(NamesOf(days.at(2011y / June / 19)), (std::vector<std::string>{"Trinity Sunday", "Fathers Day"}));
  EXPECT_EQ(NamesOf(days.at(2011y / June / 26)), (std::vector<std::string>{"2nd Sunday after Pentecost (Proper 8)"}));
  // 2016: All Saints Day on no Sunday; 2015: on one.
  EXPECT_EQ(NamesOf(LectionaryYearDays(2015).at(2015y / November / 1)),
            (std::vector<std::string>{"All Saints Day", "23rd Sunday after Pentecost (Proper 26)",
                                      "Daylight Savings Time Ends"}));
}

TEST(LectionarySundays, TakeTheParishsReadings) {
  ParishOptions parish = Lectionary();
  parish.readings[{'C', "proper-19"}] = "Jeremiah 4:11-12, 22-28; Psalm 14; 1 Timothy 1:12-17; Luke 15:1-10";
  parish.readings[{'A', "proper-19"}] = "Exodus 14:19-31";
  parish.readings[{'A', "lent-1"}] = "Genesis 2:15-17, 3:1-7; Psalm 32; Romans 5:12-19; Matthew 4:1-11.";
  const auto days = LectionaryYearDays(2016, parish);
  EXPECT_EQ(ToUtf8(DayNote(days.at(2016y / September / 11))),
            "Year C. Readings: Jeremiah 4:11-12, 22-28; Psalm 14; 1 Timothy 1:12-17; Luke 15:1-10.");
  const auto yearA = LectionaryYearDays(2017, parish);
  const std::string lent = ToUtf8(Named(yearA.at(2017y / March / 5), "1st Sunday in Lent")->note);
  EXPECT_TRUE(
      lent.starts_with("Year A. Readings: Genesis 2:15-17, 3:1-7; Psalm 32; Romans 5:12-19; Matthew "
                       "4:1-11. The Sundays in Lent are not counted"))
      << lent;
  EXPECT_EQ(ToUtf8(DayNote(yearA.at(2017y / September / 17))), "Year A. Readings: Exodus 14:19-31.");
  EXPECT_EQ(ToUtf8(DayNote(yearA.at(2017y / September / 24))), "Year A.") << "no readings listed";
}

// Without the mode, readings or not, the year is the year as always.
TEST(LectionarySundays, WithoutTheModeNothingChanges) {
  ParishOptions readingsOnly;
  readingsOnly.readings[{'C', "proper-19"}] = "Luke 15:1-10";
  for (const int y : {2011, 2016, 2027}) EXPECT_EQ(ChurchYearFor(y, readingsOnly), ChurchYearFor(y)) << y;
}

// What python3 prints, one "YYYY-MM-DD" a line.
std::map<int, sys_days> EasterSundays() {
  const std::string output =
      testing::OutputOf("/usr/bin/python3 -c 'from dateutil.easter import easter\nfor y in range(" +
                        std::to_string(kFirstSupportedYear - 1) + ", " + std::to_string(kLastSupportedYear + 1) +
                        "): print(easter(y))\n'");
  std::map<int, sys_days> easters;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const int y = std::stoi(line.substr(0, 4));
    easters[y] = year{y} / std::stoi(line.substr(5, 2)) / std::stoi(line.substr(8, 2));
  }
  return easters;
}

std::string DayText(sys_days day) {
  const year_month_day date{day};
  return std::to_string(static_cast<int>(date.year())) + "-" + std::to_string(static_cast<unsigned>(date.month())) +
         "-" + std::to_string(static_cast<unsigned>(date.day()));
}

std::string Ordinal(int n) {
  static const char* const kSuffixes[] = {"th", "st", "nd", "rd", "th", "th", "th", "th", "th", "th"};
  return std::to_string(n) + (n % 100 >= 11 && n % 100 <= 13 ? "th" : kSuffixes[n % 10]);
}

// The Sunday from month/day to month/day + 6.
sys_days SundayFrom(int y, unsigned m, unsigned d) {
  const sys_days first = year{y} / m / d;
  return first + (Sunday - weekday{first});
}

struct Expected {
  std::string name;
  std::optional<std::string> key;  // for the names lectionary mode gives
};

// The RCL calendar's name of the Sunday `day` of year `y`, in its own words.
Expected ExpectedName(sys_days day, int y, sys_days easter) {
  const year_month_day date{day};
  const unsigned m = static_cast<unsigned>(date.month());
  const unsigned d = static_cast<unsigned>(date.day());
  const sys_days advent1 = SundayFrom(y, 11, 27);
  const sys_days baptism = SundayFrom(y, 1, 7);
  if (m == 12 && d == 25) return {"Christmas Day", {}};
  if ((m == 12 && d >= 26) || (m == 1 && d == 1)) return {"1st Sunday after Christmas Day", "christmas-1"};
  if (m == 1 && d <= 5) return {"2nd Sunday after Christmas Day", "christmas-2"};
  if (m == 1 && d == 6) return {"Epiphany of the Lord", {}};
  if (day == baptism) return {"Baptism of the Lord", {}};
  for (int k = 1; k <= 4; ++k) {
    if (day == advent1 + weeks{k - 1}) return {Ordinal(k) + " Sunday Of Advent", {}};
  }
  if (day == advent1 - weeks{1}) return {"Christ the King Sunday", {}};
  const sys_days transfiguration = easter - days{49};  // the Sunday before Ash Wednesday
  if (day == transfiguration) return {"Transfiguration of the Lord", {}};
  if (day < transfiguration) {
    const int n = static_cast<int>((day - baptism) / weeks{1}) + 1;
    return {Ordinal(n) + " Sunday after the Epiphany", "epiphany-" + std::to_string(n)};
  }
  for (int k = 1; k <= 5; ++k) {
    if (day == transfiguration + weeks{k}) return {Ordinal(k) + " Sunday in Lent", {}};
  }
  if (day == easter - weeks{1}) return {"Palm Sunday", {}};
  if (day == easter) return {"Resurrection of the Lord", {}};
  for (int k = 2; k <= 7; ++k) {
    if (day == easter + weeks{k - 1}) return {Ordinal(k) + " Sunday Of Easter", {}};
  }
  const sys_days pentecost = easter + weeks{7};
  if (day == pentecost) return {"Day of Pentecost", {}};
  if (day == pentecost + weeks{1}) return {"Trinity Sunday", {}};
  const int n = static_cast<int>((day - pentecost) / weeks{1});
  // Proper 1 is the Sunday from May 8 to 14, Proper 28 from November 13 to 19.
  int proper = 1;
  while (day > SundayFrom(y, 5, 8) + weeks{proper - 1}) ++proper;
  return {Ordinal(n) + " Sunday after Pentecost (Proper " + std::to_string(proper) + ")",
          "proper-" + std::to_string(proper)};
}

// Every name the lectionary's cycle gives a Sunday, as a test of a day's names.
bool IsCycleName(const std::string& name) {
  static const std::vector<std::string> kFixed = {
      "Christmas Day",         "Epiphany of the Lord",     "Baptism of the Lord", "Transfiguration of the Lord",
      "Palm Sunday",           "Resurrection of the Lord", "Day of Pentecost",    "Trinity Sunday",
      "Christ the King Sunday"};
  for (const std::string& fixed : kFixed) {
    if (name == fixed) return true;
  }
  for (const char* part : {" Sunday after ", " Sunday in Lent", " Sunday Of Easter", " Sunday Of Advent"}) {
    if (name.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(LectionarySundays, EverySundayOfEveryYearHasExactlyOneNameOfTheCycleAndItsYear) {
  const std::map<int, sys_days> easters = EasterSundays();
  for (int y = kFirstSupportedYear; y <= kLastSupportedYear; ++y) {
    SCOPED_TRACE(y);
    // The church year Y begins on the 1st Sunday of Advent of Y - 1: A when
    // Y mod 3 is 1, B when 2, C when 0.
    const sys_days nextAdvent = SundayFrom(y, 11, 27);
    for (const auto& [day, churchDay] : LectionaryYearDays(y)) {
      if (weekday{day} != Sunday) {
        EXPECT_EQ(churchDay.lectionaryKey, "");
        continue;
      }
      const int churchYear = day < nextAdvent ? y : y + 1;
      const std::string letter = std::string("Year ") + "CAB"[churchYear % 3] + ".";
      const Expected expected = ExpectedName(day, y, easters.at(y));
      std::vector<const DayObservance*> cycle;
      for (const DayObservance& observance : churchDay.observances) {
        if (IsCycleName(ToUtf8(observance.name))) cycle.push_back(&observance);
      }
      ASSERT_EQ(cycle.size(), 1u) << DayText(day) << ::testing::PrintToString(NamesOf(churchDay));
      EXPECT_EQ(ToUtf8(cycle.front()->name), expected.name) << DayText(day);
      if (expected.key) {
        EXPECT_EQ(cycle.front()->key, *expected.key) << DayText(day);
      }
      EXPECT_TRUE(ToUtf8(DayNote(churchDay)).starts_with(letter)) << DayText(day);
      EXPECT_TRUE(ToUtf8(cycle.front()->note).starts_with(letter)) << DayText(day);
    }
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
