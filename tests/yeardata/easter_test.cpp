#include "yeardata/easter.h"

#include <gtest/gtest.h>

#include "year_table_reading.h"
#include "yeardata/generated_year.h"

namespace dadarivo::yeardata {
namespace {

struct EasterSunday {
  int year;
  unsigned month;
  unsigned day;
};

// Western Easter from the published tables, including the extremes of the
// range: the earliest (March 23, 2008) and the latest (April 25, 2038).
constexpr EasterSunday kPublishedEasters[] = {
    {2007, 4, 8},  {2008, 3, 23}, {2009, 4, 12}, {2010, 4, 4},  {2011, 4, 24}, {2012, 4, 8},  {2013, 3, 31},
    {2014, 4, 20}, {2015, 4, 5},  {2016, 3, 27}, {2017, 4, 16}, {2018, 4, 1},  {2019, 4, 21}, {2020, 4, 12},
    {2021, 4, 4},  {2022, 4, 17}, {2023, 4, 9},  {2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5},  {2027, 3, 28},
    {2028, 4, 16}, {2029, 4, 1},  {2030, 4, 21}, {2031, 4, 13}, {2032, 3, 28}, {2033, 4, 17}, {2034, 4, 9},
    {2035, 3, 25}, {2036, 4, 13}, {2037, 4, 5},  {2038, 4, 25}, {2039, 4, 10}, {2040, 4, 1},  {2041, 4, 21},
    {2042, 4, 6},  {2043, 3, 29}, {2044, 4, 17}, {2045, 4, 9},  {2046, 3, 25}, {2047, 4, 14}, {2048, 4, 5},
    {2049, 4, 18}, {2050, 4, 10}, {2057, 4, 22}, {2062, 3, 26}, {2076, 4, 19}, {2077, 4, 11}, {2083, 4, 4},
    {2095, 4, 24}, {2099, 4, 12},
};

TEST(Easter, MatchesThePublishedTable) {
  for (const EasterSunday& easter : kPublishedEasters) {
    EXPECT_EQ(WesternEaster(easter.year), MakeDay(easter.year, easter.month, easter.day)) << easter.year;
  }
}

TEST(Easter, ResurrectionAndOneGreatHourOfSharingFallOnIt) {
  for (const EasterSunday& easter : kPublishedEasters) {
    const ChurchYear table = GenerateChurchYear(easter.year);
    const std::string day =
        std::to_string(easter.month) + "/" + std::to_string(easter.day) + "/" + std::to_string(easter.year);
    EXPECT_EQ(testing::DaysOf(table, u"Resurrection of the Lord"), std::vector<std::string>{day});
    EXPECT_EQ(testing::DaysOf(table, u"One Great Hour of Sharing"), std::vector<std::string>{day});
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
