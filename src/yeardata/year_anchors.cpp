#include "yeardata/church_year_under_way.h"
#include "yeardata/easter.h"
#include "yeardata/hebrew_dates.h"
#include "yeardata/observance_rules.h"
#include "yeardata/solar_seasons.h"
#include "yeardata/us_eastern_time.h"

namespace dadarivo::yeardata {

using std::chrono::days;

namespace {

CivilDay SeasonDay(int year, SolarSeason season) { return EasternCivilDay(SeasonStart(year, season)); }

}  // namespace

YearAnchors AnchorsOf(int year) {
  const CivilDay easter = WesternEaster(year);
  const int spring = HebrewYearOfSpring(year);
  const int autumn = HebrewYearOfAutumn(year);
  return {
      .year = year,
      .easter = easter,
      .ashWednesday = easter - days{46},
      .adventSunday = FirstSundayOfAdvent(year),
      .nisan15 = CivilDayOf(spring, HebrewMonth::Nisan, 15),
      .nisan27 = CivilDayOf(spring, HebrewMonth::Nisan, 27),
      .tishrei1 = CivilDayOf(autumn, HebrewMonth::Tishrei, 1),
      .tishrei10 = CivilDayOf(autumn, HebrewMonth::Tishrei, 10),
      .kislev25 = CivilDayOf(autumn, HebrewMonth::Kislev, 25),
      .marchEquinox = SeasonDay(year, SolarSeason::MarchEquinox),
      .juneSolstice = SeasonDay(year, SolarSeason::JuneSolstice),
      .septemberEquinox = SeasonDay(year, SolarSeason::SeptemberEquinox),
      .decemberSolstice = SeasonDay(year, SolarSeason::DecemberSolstice),
  };
}

}  // namespace dadarivo::yeardata
