#include "yeardata/observance_rules.h"

#include <iterator>

#include "yeardata/supported_years.h"

namespace dadarivo::yeardata {
namespace {

using std::chrono::days;
using std::chrono::Friday;
using std::chrono::Monday;
using std::chrono::Saturday;
using std::chrono::Sunday;
using std::chrono::Thursday;
using Y = const YearAnchors&;

// The Super Bowl moved a week later from the 2021 season (played in 2022).
CivilDay SuperBowlSunday(Y y) { return NthWeekdayOf(y.year, 2, Sunday, y.year <= 2021 ? 1 : 2); }

// Keys name what the rule places, not how it is spelled here; "-us" marks
// days that other countries keep on other dates.
constexpr ObservanceRule kRules[] = {
    {u"Epiphany of the Lord", "epiphany", [](Y y) { return MakeDay(y.year, 1, 6); }},
    {u"Baptism of the Lord", "baptism-of-the-lord", [](Y y) { return WeekdayAfter(MakeDay(y.year, 1, 6), Sunday); }},
    {u"Transfiguration of the Lord", "transfiguration", [](Y y) { return WeekdayBefore(y.ashWednesday, Sunday); }},
    {u"Mardi Gras", "mardi-gras", [](Y y) { return y.ashWednesday - days{1}; }},
    {u"Ash Wednesday", "ash-wednesday", [](Y y) { return y.ashWednesday; }},
    {u"1st Sunday in Lent", "lent-1", [](Y y) { return y.ashWednesday + days{4}; }},
    {u"2nd Sunday in Lent", "lent-2", [](Y y) { return y.ashWednesday + days{11}; }},
    {u"3rd Sunday in Lent", "lent-3", [](Y y) { return y.ashWednesday + days{18}; }},
    {u"4th Sunday in Lent", "lent-4", [](Y y) { return y.ashWednesday + days{25}; }},
    {u"5th Sunday in Lent", "lent-5", [](Y y) { return y.ashWednesday + days{32}; }},
    {u"Palm Sunday", "palm-sunday", [](Y y) { return y.easter - days{7}; }},
    {u"Maundy Thursday", "maundy-thursday", [](Y y) { return y.easter - days{3}; }},
    {u"Good Friday", "good-friday", [](Y y) { return y.easter - days{2}; }},
    {u"Great Vigil of Easter", "easter-vigil", [](Y y) { return y.easter - days{1}; }},
    {u"Resurrection of the Lord", "easter", [](Y y) { return y.easter; }},
    {u"2nd Sunday Of Easter", "easter-2", [](Y y) { return y.easter + days{7}; }},
    {u"3rd Sunday Of Easter", "easter-3", [](Y y) { return y.easter + days{14}; }},
    {u"4th Sunday Of Easter", "easter-4", [](Y y) { return y.easter + days{21}; }},
    {u"5th Sunday Of Easter", "easter-5", [](Y y) { return y.easter + days{28}; }},
    {u"6th Sunday Of Easter", "easter-6", [](Y y) { return y.easter + days{35}; }},
    {u"7th Sunday Of Easter", "easter-7", [](Y y) { return y.easter + days{42}; }},
    {u"Ascension of the Lord", "ascension", [](Y y) { return y.easter + days{39}; }},
    {u"Day of Pentecost", "pentecost", [](Y y) { return y.easter + days{49}; }},
    {u"Trinity Sunday", "trinity-sunday", [](Y y) { return y.easter + days{56}; }},
    {u"World Communion Sunday", "world-communion-sunday", [](Y y) { return NthWeekdayOf(y.year, 10, Sunday, 1); }},
    {u"All Saints Day", "all-saints", [](Y y) { return MakeDay(y.year, 11, 1); }},
    {u"Christ the King Sunday", "christ-the-king", [](Y y) { return y.adventSunday - days{7}; }},
    {u"1st Sunday Of Advent", "advent-1", [](Y y) { return y.adventSunday; }},
    {u"2nd Sunday Of Advent", "advent-2", [](Y y) { return y.adventSunday + days{7}; }},
    {u"3rd Sunday Of Advent", "advent-3", [](Y y) { return y.adventSunday + days{14}; }},
    {u"4th Sunday Of Advent", "advent-4", [](Y y) { return y.adventSunday + days{21}; }},
    {u"Christmas Eve", "christmas-eve", [](Y y) { return MakeDay(y.year, 12, 24); }},
    {u"Christmas Day", "christmas", [](Y y) { return MakeDay(y.year, 12, 25); }},
    {u"New Year's Day", "new-years-day", [](Y y) { return MakeDay(y.year, 1, 1); }},
    {u"Martin Luther King, Jr. Day", "martin-luther-king-day-us",
     [](Y y) { return NthWeekdayOf(y.year, 1, Monday, 3); }},
    {u"Groundhog Day", "groundhog-day", [](Y y) { return MakeDay(y.year, 2, 2); }},
    {u"Souperbowl of Caring", "souperbowl-of-caring", SuperBowlSunday},
    {u"Lincoln's Birthday", "lincolns-birthday", [](Y y) { return MakeDay(y.year, 2, 12); }},
    {u"Valentines Day", "valentines-day", [](Y y) { return MakeDay(y.year, 2, 14); }},
    {u"President's Day", "presidents-day-us", [](Y y) { return NthWeekdayOf(y.year, 2, Monday, 3); }},
    {u"World Day of Prayer", "world-day-of-prayer", [](Y y) { return NthWeekdayOf(y.year, 3, Friday, 1); }},
    {u"Daylight Savings Time Begins", "daylight-saving-begins-us",
     [](Y y) { return NthWeekdayOf(y.year, 3, Sunday, 2); }},
    {u"St. Patrick's Day", "st-patricks-day", [](Y y) { return MakeDay(y.year, 3, 17); }},
    {u"First Day of Spring", "march-equinox", [](Y y) { return y.marchEquinox; }},
    {u"April Fool's Day", "april-fools-day", [](Y y) { return MakeDay(y.year, 4, 1); }},
    {u"Passover Begins", "passover", [](Y y) { return y.nisan15; }},
    {u"One Great Hour of Sharing", "one-great-hour-of-sharing", [](Y y) { return y.easter; }},
    {u"Arbor Day", "arbor-day-us", [](Y y) { return LastWeekdayOf(y.year, 4, Friday); }},
    // 27 Nisan as it falls, not moved off Friday or Sunday.
    {u"Holocaust Remembrance Day", "yom-hashoah", [](Y y) { return y.nisan27; }},
    {u"National Day of Prayer", "national-day-of-prayer-us", [](Y y) { return NthWeekdayOf(y.year, 5, Thursday, 1); }},
    {u"Mother's Day", "mothers-day-us", [](Y y) { return NthWeekdayOf(y.year, 5, Sunday, 2); }},
    {u"Armed Forces Day", "armed-forces-day-us", [](Y y) { return NthWeekdayOf(y.year, 5, Saturday, 3); }},
    {u"Memorial Day", "memorial-day-us", [](Y y) { return LastWeekdayOf(y.year, 5, Monday); }},
    {u"Flag Day", "flag-day-us", [](Y y) { return MakeDay(y.year, 6, 14); }},
    {u"Fathers Day", "fathers-day-us", [](Y y) { return NthWeekdayOf(y.year, 6, Sunday, 3); }},
    // A federal holiday since 2021 (Pub. L. 117-17).
    {u"Juneteenth National Independence Day", "juneteenth-us", [](Y y) { return MakeDay(y.year, 6, 19); }},
    {u"First Day of Summer", "june-solstice", [](Y y) { return y.juneSolstice; }},
    {u"US Independence Day", "independence-day-us", [](Y y) { return MakeDay(y.year, 7, 4); }},
    {u"Labor Day", "labor-day-us", [](Y y) { return NthWeekdayOf(y.year, 9, Monday, 1); }},
    {u"First Day of Autumn", "september-equinox", [](Y y) { return y.septemberEquinox; }},
    {u"Rosh Hashanah", "rosh-hashanah", [](Y y) { return y.tishrei1; }},
    {u"Yom Kippur", "yom-kippur", [](Y y) { return y.tishrei10; }},
    {u"Columbus Day", "columbus-day-us", [](Y y) { return NthWeekdayOf(y.year, 10, Monday, 2); }},
    {u"Halloween", "halloween", [](Y y) { return MakeDay(y.year, 10, 31); }},
    {u"Election Day", "election-day-us", [](Y y) { return NthWeekdayOf(y.year, 11, Monday, 1) + days{1}; }},
    {u"Daylight Savings Time Ends", "daylight-saving-ends-us", [](Y y) { return NthWeekdayOf(y.year, 11, Sunday, 1); }},
    {u"Veterans Day", "veterans-day-us", [](Y y) { return MakeDay(y.year, 11, 11); }},
    {u"Thanksgiving Day", "thanksgiving-us", [](Y y) { return NthWeekdayOf(y.year, 11, Thursday, 4); }},
    {u"World AIDS Day", "world-aids-day", [](Y y) { return MakeDay(y.year, 12, 1); }},
    {u"Pearl Harbor Day", "pearl-harbor-day", [](Y y) { return MakeDay(y.year, 12, 7); }},
    {u"Hanukkah", "hanukkah", [](Y y) { return y.kislev25; }},
    {u"First Day of Winter", "december-solstice", [](Y y) { return y.decemberSolstice; }},
    {u"New Year's Eve", "new-years-eve", [](Y y) { return MakeDay(y.year, 12, 31); }},
};

}  // namespace

std::span<const ObservanceRule> ObservanceRules() { return kRules; }

int FirstYearOf(std::string_view key) { return key == "juneteenth-us" ? 2021 : kFirstSupportedYear; }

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
    if (year.year < FirstYearOf(kRules[rank].key)) continue;
    observances.push_back({kRules[rank].name, kRules[rank].key, kRules[rank].dayIn(year), rank});
  }
  return observances;
}

}  // namespace dadarivo::yeardata
