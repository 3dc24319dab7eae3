// The season of every day of generated years, against the published dates
// that open the seasons.

#include <gtest/gtest.h>

#include <chrono>

#include "year_table_reading.h"
#include "yeardata/generated_year.h"

namespace dadarivo::yeardata {
namespace {

struct SeasonStarts {
  int year;
  unsigned ashWednesday[2];  // month, day
  unsigned easter[2];
  unsigned pentecost[2];
  unsigned adventSunday[2];
};

constexpr SeasonStarts kYears[] = {
    {2008, {2, 6}, {3, 23}, {5, 11}, {11, 30}},
    {2012, {2, 22}, {4, 8}, {5, 27}, {12, 2}},
    {2038, {3, 10}, {4, 25}, {6, 13}, {11, 28}},
};

TEST(Seasons, FollowTheDaysThatOpenThem) {
  for (const SeasonStarts& starts : kYears) {
    SCOPED_TRACE(starts.year);
    const auto day = [&](const unsigned(&monthDay)[2]) {
      return std::chrono::sys_days{std::chrono::year{starts.year} / monthDay[0] / monthDay[1]};
    };
    const struct {
      std::chrono::sys_days from;
      Season season;
    } opened[] = {
        {day({1, 6}), Season::AfterEpiphany},       {day(starts.ashWednesday), Season::Lent},
        {day(starts.easter), Season::Easter},       {day(starts.pentecost), Season::AfterPentecost},
        {day(starts.adventSunday), Season::Advent}, {day({12, 25}), Season::Christmas},
    };
    for (const ChurchDay& churchDay : GenerateChurchYear(starts.year)) {
      Season expected = Season::Christmas;
      for (const auto& start : opened) {
        if (std::chrono::sys_days{churchDay.date} >= start.from) expected = start.season;
      }
      EXPECT_EQ(churchDay.season, expected) << testing::KeyOf(churchDay.date);
    }
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
