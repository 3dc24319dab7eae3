// The first days of the seasons in other time zones, against PyEphem's
// moments turned into each zone's civil day by Python's zoneinfo.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "errors/program_error.h"
#include "year_table_reading.h"
#include "yeardata/solar_seasons.h"
#include "yeardata/supported_years.h"
#include "yeardata/us_eastern_time.h"
#include "yeardata/year_selection.h"
#include "yeardata/zone_rules_lookup.h"

namespace dadarivo::yeardata {
namespace {

using namespace std::chrono;

constexpr const char* kZones[] = {"America/New_York", "America/Chicago", "America/Los_Angeles",
                                  "Pacific/Honolulu", "Europe/London",   "Australia/Sydney"};
const TextView kNames[] = {u"First Day of Spring", u"First Day of Summer", u"First Day of Autumn",
                           u"First Day of Winter"};

// (zone, year, season) -> the days a moment within a minute of ephem's falls
// on in the zone: one day, or two when the moment is that close to midnight.
using ZoneDays = std::map<std::tuple<std::string, int, int>, std::set<std::string>>;

ZoneDays EphemZoneDays() {
  std::string zones;
  for (const char* zone : kZones) zones += std::string("'") + zone + "',";
  const std::string script =
      "import ephem, datetime, zoneinfo\n"
      "seasons = [ephem.next_vernal_equinox, ephem.next_summer_solstice,\n"
      "           ephem.next_autumnal_equinox, ephem.next_winter_solstice]\n"
      "for zone in [" +
      zones +
      "]:\n"
      "    tz = zoneinfo.ZoneInfo(zone)\n"
      "    for year in range(" +
      std::to_string(kFirstSupportedYear) + ", " + std::to_string(kLastSupportedYear + 1) +
      "):\n"
      "        for season, after in enumerate(seasons):\n"
      "            utc = after(str(year)).datetime().replace(tzinfo=datetime.timezone.utc)\n"
      "            for s in (-60, 0, 60):\n"
      "                d = (utc + datetime.timedelta(seconds=s)).astimezone(tz)\n"
      "                print(zone, year, season, f'{d.month}/{d.day}/{d.year}')\n";
  std::istringstream lines(testing::OutputOf("/usr/bin/python3 -c \"" + script + "\""));
  ZoneDays days;
  std::string zone, day;
  int year = 0, season = 0;
  while (lines >> zone >> year >> season >> day) days[{zone, year, season}].insert(day);
  return days;
}

TEST(SeasonDaysInZones, AreTheZonesDayOfEphemsMoment) {
  const ZoneDays expected = EphemZoneDays();
  ASSERT_EQ(expected.size(), std::size(kZones) * 4u * (kLastSupportedYear - kFirstSupportedYear + 1));
  for (const char* zone : kZones) {
    ParishOptions parish;
    parish.timeZone = zone;
    for (int year = kFirstSupportedYear; year <= kLastSupportedYear; ++year) {
      const ChurchYear days = ChurchYearFor(year, parish);
      for (int season = 0; season < 4; ++season) {
        const std::vector<std::string> found = testing::DaysOf(days, kNames[season]);
        ASSERT_EQ(found.size(), 1u) << zone << " " << year << " season " << season;
        EXPECT_TRUE(expected.at({zone, year, season}).contains(found.front()))
            << zone << " " << year << " season " << season << ": " << found.front();
      }
    }
  }
}

// The December 2011 solstice (05:30 UTC on December 22) fell on December 21
// in Central and Pacific time, December 22 in Eastern time and in London.
TEST(SeasonDaysInZones, TheBuiltInYearFollowsTheZoneToo) {
  const std::map<std::string, std::string> winter = {{"America/New_York", "12/22/2011"},
                                                     {"America/Chicago", "12/21/2011"},
                                                     {"America/Los_Angeles", "12/21/2011"},
                                                     {"Europe/London", "12/22/2011"}};
  for (const auto& [zone, day] : winter) {
    ParishOptions parish;
    parish.timeZone = zone;
    EXPECT_EQ(testing::DaysOf(ChurchYearFor(2011, parish), u"First Day of Winter"), std::vector<std::string>{day})
        << zone;
  }
}

// The zone file's rule for New York gives the very days of the program's own
// US Eastern time at every season's moment of the range.
TEST(SeasonDaysInZones, NewYorksZoneFileAgreesWithUsEasternTime) {
  const ZoneRule newYork = ZoneRuleFor("America/New_York");
  for (int year = kFirstSupportedYear; year <= kLastSupportedYear; ++year) {
    for (const SolarSeason season : {SolarSeason::MarchEquinox, SolarSeason::JuneSolstice,
                                     SolarSeason::SeptemberEquinox, SolarSeason::DecemberSolstice}) {
      const sys_seconds moment = SeasonStart(year, season);
      EXPECT_EQ(newYork.CivilDayAt(moment), EasternCivilDay(moment)) << year;
    }
  }
}

TEST(SeasonDaysInZones, AnUnknownZoneIsRefusedNamingIt) {
  for (const char* zone : {"Mars/Olympus_Mons", "America", "America/", "posixrules-none"}) {
    try {
      ZoneRuleFor(zone);
      ADD_FAILURE() << zone << " was taken";
    } catch (const errors::ProgramError& error) {
      EXPECT_NE(ToUtf8(error.description()).find(std::string("'") + zone + "'"), std::string::npos)
          << ToUtf8(error.description());
    }
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
