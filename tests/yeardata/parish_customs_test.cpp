// The parish's customs on the built-in year: colours and the days kept.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "year_table_reading.h"
#include "yeardata/parish_options.h"
#include "yeardata/year_selection.h"

namespace dadarivo::yeardata {
namespace {

using namespace std::chrono;

ParishOptions Colours(bool blueAdvent, bool rose) {
  ParishOptions parish;
  parish.blueAdvent = blueAdvent;
  parish.rose = rose;
  return parish;
}

Colour ColourOn(const ChurchYear& days, year_month_day date) {
  for (const ChurchDay& day : days) {
    if (day.date == date) return day.colour;
  }
  ADD_FAILURE() << "no day " << testing::KeyOf(date);
  return Colour::White;
}

// 2011: Easter April 24, so the 4th Sunday in Lent is April 3; Christmas on a
// Sunday, so the Sundays of Advent are November 27, December 4, 11 and 18.
TEST(ColourCustoms, EachSchemeColoursItsDays) {
  const year_month_day days[] = {2011y / November / 26,  // the Saturday before Advent
                                 2011y / November / 27,  // 1st Sunday of Advent
                                 2011y / November / 28,  // a weekday of Advent
                                 2011y / December / 11,  // 3rd Sunday of Advent
                                 2011y / December / 24,  // Christmas Eve
                                 2011y / December / 25,  // Christmas Day
                                 2011y / April / 3,      // 4th Sunday in Lent
                                 2011y / April / 2};     // a Saturday in Lent
  using enum Colour;
  const struct {
    const char* scheme;
    ParishOptions parish;
    std::vector<Colour> colours;
  } cases[] = {
      {"default", Colours(false, false), {Green, Purple, Purple, Purple, Purple, White, Purple, Purple}},
      {"blue-advent", Colours(true, false), {Green, Blue, Blue, Blue, Blue, White, Purple, Purple}},
      {"rose", Colours(false, true), {Green, Purple, Purple, Rose, Purple, White, Rose, Purple}},
      {"blue-advent,rose", Colours(true, true), {Green, Blue, Blue, Rose, Blue, White, Rose, Purple}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scheme);
    const ChurchYear year = ChurchYearFor(2011, c.parish);
    std::vector<Colour> colours;
    for (const year_month_day day : days) colours.push_back(ColourOn(year, day));
    EXPECT_EQ(colours, c.colours);
  }
}

TEST(ColourCustoms, ColourWordsAreTheCalendarsOwn) {
  EXPECT_EQ(ColourWord(Colour::Blue), u"Blue");
  EXPECT_EQ(ColourWord(Colour::Rose), u"Rose");
}

}  // namespace
}  // namespace dadarivo::yeardata
