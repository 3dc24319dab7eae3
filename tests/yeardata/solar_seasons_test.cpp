// Equinoxes and solstices against PyEphem, an independent ephemeris.

#include "yeardata/solar_seasons.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "year_table_reading.h"
#include "yeardata/generated_year.h"
#include "yeardata/supported_years.h"

namespace dadarivo::yeardata {
namespace {

using namespace std::chrono;

struct OracleMoment {
  int year;
  int season;  // 0 March equinox, 1 June solstice, 2 September equinox, 3 December solstice
  sys_seconds utc;
};

// Debian's python3 with python3-ephem prints every moment of the range in UTC.
std::vector<OracleMoment> EphemMoments() {
  const std::string script =
      "import ephem\n"
      "seasons = [ephem.next_vernal_equinox, ephem.next_summer_solstice,\n"
      "           ephem.next_autumnal_equinox, ephem.next_winter_solstice]\n"
      "for year in range(" +
      std::to_string(kFirstSupportedYear) + ", " + std::to_string(kLastSupportedYear + 1) +
      "):\n"
      "    for season, after in enumerate(seasons):\n"
      "        print(year, season, after(str(year)).datetime().strftime('%Y %m %d %H %M %S'))\n";
  const std::string output = testing::OutputOf("/usr/bin/python3 -c \"" + script + "\"");
  std::vector<OracleMoment> moments;
  std::istringstream lines(output);
  int year = 0, season = 0, y = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  while (lines >> year >> season >> y >> month >> day >> hour >> minute >> second) {
    const sys_days date = std::chrono::year{y} / month / day;
    moments.push_back({year, season, date + hours{hour} + minutes{minute} + seconds{second}});
  }
  return moments;
}

TEST(SolarSeasons, MomentsAgreeWithEphemWithinAMinute) {
  const std::vector<OracleMoment> moments = EphemMoments();
  ASSERT_EQ(moments.size(), 4u * (kLastSupportedYear - kFirstSupportedYear + 1));
  for (const OracleMoment& moment : moments) {
    const auto difference = SeasonStart(moment.year, static_cast<SolarSeason>(moment.season)) - moment.utc;
    EXPECT_LE(abs(difference), seconds{60}) << moment.year << " season " << moment.season;
  }
}

// The first days of the seasons are the US-Eastern civil day of ephem's
// moment. March, June and September moments all fall within daylight time
// (March 8 to November 7 at the widest), December ones within standard time.
TEST(SolarSeasons, FirstDaysOfSeasonsAreTheEasternDayOfEphemsMoment) {
  const TextView names[] = {u"First Day of Spring", u"First Day of Summer", u"First Day of Autumn",
                            u"First Day of Winter"};
  const std::vector<OracleMoment> moments = EphemMoments();
  int year = 0;
  ChurchYear table;
  for (const OracleMoment& moment : moments) {
    if (moment.year != year) table = GenerateChurchYear(year = moment.year);
    const sys_seconds eastern = moment.utc - hours{moment.season == 3 ? 5 : 4};
    const year_month_day date{floor<days>(eastern)};
    const std::string key = std::to_string(static_cast<unsigned>(date.month())) + "/" +
                            std::to_string(static_cast<unsigned>(date.day())) + "/" +
                            std::to_string(static_cast<int>(date.year()));
    EXPECT_EQ(testing::DaysOf(table, names[moment.season]), std::vector<std::string>{key});
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
