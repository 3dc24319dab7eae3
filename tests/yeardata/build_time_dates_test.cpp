// The Hebrew dates and season moments are tables made at build time for the
// supported years: anything outside them is refused, never guessed.

#include <gtest/gtest.h>

#include "errors/program_error.h"
#include "yeardata/hebrew_dates.h"
#include "yeardata/solar_seasons.h"
#include "yeardata/supported_years.h"

namespace dadarivo::yeardata {
namespace {

TEST(BuildTimeDates, AnswerTheRangeAndRefuseWhatLiesOutside) {
  EXPECT_NO_THROW(CivilDayOf(HebrewYearOfSpring(kFirstSupportedYear), HebrewMonth::Nisan, 15));
  EXPECT_NO_THROW(CivilDayOf(HebrewYearOfAutumn(kLastSupportedYear), HebrewMonth::Kislev, 25));
  EXPECT_NO_THROW(SeasonStart(kFirstSupportedYear, SolarSeason::MarchEquinox));
  EXPECT_NO_THROW(SeasonStart(kLastSupportedYear, SolarSeason::DecemberSolstice));

  EXPECT_THROW(CivilDayOf(HebrewYearOfSpring(kFirstSupportedYear) - 1, HebrewMonth::Nisan, 15), errors::ProgramError);
  EXPECT_THROW(CivilDayOf(HebrewYearOfAutumn(kLastSupportedYear) + 1, HebrewMonth::Tishrei, 1), errors::ProgramError);
  EXPECT_THROW(CivilDayOf(HebrewYearOfSpring(2011), HebrewMonth::Nisan, 16), errors::ProgramError)
      << "a day no rule names";
  EXPECT_THROW(SeasonStart(kFirstSupportedYear - 1, SolarSeason::DecemberSolstice), errors::ProgramError);
  EXPECT_THROW(SeasonStart(kLastSupportedYear + 1, SolarSeason::MarchEquinox), errors::ProgramError);
}

}  // namespace
}  // namespace dadarivo::yeardata
