#include "yeardata/observance_rules.h"

#include <iterator>

#include "yeardata/church_year_under_way.h"
#include "yeardata/easter.h"
#include "yeardata/hebrew_dates.h"
#include "yeardata/solar_seasons.h"
#include "yeardata/us_eastern_time.h"

namespace dadarivo::yeardata {
namespace {

using std::chrono::days;
using std::chrono::Friday;
using std::chrono::Monday;
using std::chrono::Saturday;
using std::chrono::Sunday;
using std::chrono::Thursday;
using Y = const YearAnchors&;

CivilDay SeasonDay(int year, SolarSeason season) { return EasternCivilDay(SeasonStart(year, season)); }

// The Super Bowl moved a week later from the 2021 season (played in 2022).
CivilDay SuperBowlSunday(Y y) { return NthWeekdayOf(y.year, 2, Sunday, y.year <= 2021 ? 1 : 2); }

constexpr ObservanceRule kRules[] = {
    {u"Epiphany of the Lord", [](Y y) { return MakeDay(y.year, 1, 6); }},
    {u"Baptism of the Lord", [](Y y) { return WeekdayAfter(MakeDay(y.year, 1, 6), Sunday); }},
    {u"Transfiguration of the Lord", [](Y y) { return WeekdayBefore(y.ashWednesday, Sunday); }},
    {u"Mardi Gras", [](Y y) { return y.ashWednesday - days{1}; }},
    {u"Ash Wednesday", [](Y y) { return y.ashWednesday; }},
    {u"1st Sunday in Lent", [](Y y) { return y.ashWednesday + days{4}; }},
    {u"2nd Sunday in Lent", [](Y y) { return y.ashWednesday + days{11}; }},
    {u"3rd Sunday in Lent", [](Y y) { return y.ashWednesday + days{18}; }},
    {u"4th Sunday in Lent", [](Y y) { return y.ashWednesday + days{25}; }},
    {u"5th Sunday in Lent", [](Y y) { return y.ashWednesday + days{32}; }},
    {u"Palm Sunday", [](Y y) { return y.easter - days{7}; }},
    {u"Maundy Thursday", [](Y y) { return y.easter - days{3}; }},
    {u"Good Friday", [](Y y) { return y.easter - days{2}; }},
    {u"Great Vigil of Easter", [](Y y) { return y.easter - days{1}; }},
    {u"Resurrection of the Lord", [](Y y) { return y.easter; }},
    {u"2nd Sunday Of Easter", [](Y y) { return y.easter + days{7}; }},
    {u"3rd Sunday Of Easter", [](Y y) { return y.easter + days{14}; }},
    {u"4th Sunday Of Easter", [](Y y) { return y.easter + days{21}; }},
    {u"5th Sunday Of Easter", [](Y y) { return y.easter + days{28}; }},
    {u"6th Sunday Of Easter", [](Y y) { return y.easter + days{35}; }},
    {u"7th Sunday Of Easter", [](Y y) { return y.easter + days{42}; }},
    {u"Ascension of the Lord", [](Y y) { return y.easter + days{39}; }},
    {u"Day of Pentecost", [](Y y) { return y.easter + days{49}; }},
    {u"Trinity Sunday", [](Y y) { return y.easter + days{56}; }},
    {u"World Communion Sunday", [](Y y) { return NthWeekdayOf(y.year, 10, Sunday, 1); }},
    {u"All Saints Day", [](Y y) { return MakeDay(y.year, 11, 1); }},
    {u"Christ the King Sunday", [](Y y) { return y.adventSunday - days{7}; }},
    {u"1st Sunday Of Advent", [](Y y) { return y.adventSunday; }},
    {u"2nd Sunday Of Advent", [](Y y) { return y.adventSunday + days{7}; }},
    {u"3rd Sunday Of Advent", [](Y y) { return y.adventSunday + days{14}; }},
    {u"4th Sunday Of Advent", [](Y y) { return y.adventSunday + days{21}; }},
    {u"Christmas Eve", [](Y y) { return MakeDay(y.year, 12, 24); }},
    {u"Christmas Day", [](Y y) { return MakeDay(y.year, 12, 25); }},
    {u"New Year's Day", [](Y y) { return MakeDay(y.year, 1, 1); }},
    {u"Martin Luther King, Jr. Day", [](Y y) { return NthWeekdayOf(y.year, 1, Monday, 3); }},
    {u"Groundhog Day", [](Y y) { return MakeDay(y.year, 2, 2); }},
    {u"Souperbowl of Caring", SuperBowlSunday},
    {u"Lincoln's Birthday", [](Y y) { return MakeDay(y.year, 2, 12); }},
    {u"Valentines Day", [](Y y) { return MakeDay(y.year, 2, 14); }},
    {u"President's Day", [](Y y) { return NthWeekdayOf(y.year, 2, Monday, 3); }},
    {u"World Day of Prayer", [](Y y) { return NthWeekdayOf(y.year, 3, Friday, 1); }},
    {u"Daylight Savings Time Begins", [](Y y) { return NthWeekdayOf(y.year, 3, Sunday, 2); }},
    {u"St. Patrick's Day", [](Y y) { return MakeDay(y.year, 3, 17); }},
    {u"First Day of Spring", [](Y y) { return SeasonDay(y.year, SolarSeason::MarchEquinox); }},
    {u"April Fool's Day", [](Y y) { return MakeDay(y.year, 4, 1); }},
    {u"Passover Begins", [](Y y) { return CivilDayOf(HebrewYearOfSpring(y.year), HebrewMonth::Nisan, 15); }},
    {u"One Great Hour of Sharing", [](Y y) { return y.easter; }},
    {u"Arbor Day", [](Y y) { return LastWeekdayOf(y.year, 4, Friday); }},
    // 27 Nisan as it falls, not moved off Friday or Sunday.
    {u"Holocaust Remembrance Day", [](Y y) { return CivilDayOf(HebrewYearOfSpring(y.year), HebrewMonth::Nisan, 27); }},
    {u"National Day of Prayer", [](Y y) { return NthWeekdayOf(y.year, 5, Thursday, 1); }},
    {u"Mother's Day", [](Y y) { return NthWeekdayOf(y.year, 5, Sunday, 2); }},
    {u"Armed Forces Day", [](Y y) { return NthWeekdayOf(y.year, 5, Saturday, 3); }},
    {u"Memorial Day", [](Y y) { return LastWeekdayOf(y.year, 5, Monday); }},
    {u"Flag Day", [](Y y) { return MakeDay(y.year, 6, 14); }},
    {u"Fathers Day", [](Y y) { return NthWeekdayOf(y.year, 6, Sunday, 3); }},
    {u"First Day of Summer", [](Y y) { return SeasonDay(y.year, SolarSeason::JuneSolstice); }},
    {u"US Independence Day", [](Y y) { return MakeDay(y.year, 7, 4); }},
    {u"Labor Day", [](Y y) { return NthWeekdayOf(y.year, 9, Monday, 1); }},
    {u"First Day of Autumn", [](Y y) { return SeasonDay(y.year, SolarSeason::SeptemberEquinox); }},
    {u"Rosh Hashanah", [](Y y) { return CivilDayOf(HebrewYearOfAutumn(y.year), HebrewMonth::Tishrei, 1); }},
    {u"Yom Kippur", [](Y y) { return CivilDayOf(HebrewYearOfAutumn(y.year), HebrewMonth::Tishrei, 10); }},
    {u"Columbus Day", [](Y y) { return NthWeekdayOf(y.year, 10, Monday, 2); }},
    {u"Halloween", [](Y y) { return MakeDay(y.year, 10, 31); }},
    {u"Election Day", [](Y y) { return NthWeekdayOf(y.year, 11, Monday, 1) + days{1}; }},
    {u"Daylight Savings Time Ends", [](Y y) { return NthWeekdayOf(y.year, 11, Sunday, 1); }},
    {u"Veterans Day", [](Y y) { return MakeDay(y.year, 11, 11); }},
    {u"Thanksgiving Day", [](Y y) { return NthWeekdayOf(y.year, 11, Thursday, 4); }},
    {u"World AIDS Day", [](Y y) { return MakeDay(y.year, 12, 1); }},
    {u"Pearl Harbor Day", [](Y y) { return MakeDay(y.year, 12, 7); }},
    {u"Hanukkah", [](Y y) { return CivilDayOf(HebrewYearOfAutumn(y.year), HebrewMonth::Kislev, 25); }},
    {u"First Day of Winter", [](Y y) { return SeasonDay(y.year, SolarSeason::DecemberSolstice); }},
    {u"New Year's Eve", [](Y y) { return MakeDay(y.year, 12, 31); }},
};

}  // namespace

YearAnchors AnchorsOf(int year) {
  const CivilDay easter = WesternEaster(year);
  return {year, easter, easter - days{46}, FirstSundayOfAdvent(year)};
}

std::span<const ObservanceRule> ObservanceRules() { return kRules; }

std::size_t RuleRank(TextView name) {
  for (std::size_t rank = 0; rank < std::size(kRules); ++rank) {
    if (kRules[rank].name == name) return rank;
  }
  return std::size(kRules);
}

CivilDay DayOf(TextView name, const YearAnchors& year) { return kRules[RuleRank(name)].dayIn(year); }

std::vector<Observance> ObservancesOf(const YearAnchors& year) {
  std::vector<Observance> observances;
  observances.reserve(std::size(kRules));
  for (std::size_t rank = 0; rank < std::size(kRules); ++rank) {
    observances.push_back({kRules[rank].name, kRules[rank].dayIn(year), rank});
  }
  return observances;
}

}  // namespace dadarivo::yeardata
