#pragma once

#include "yeardata/civil_days.h"

namespace dadarivo::yeardata {

// The months the rules name. Nisan keeps its number in leap years too: the
// leap month is counted apart.
enum class HebrewMonth { Tishrei = 1, Kislev = 3, Nisan = 7 };

// The civil day that is the given day of the Hebrew calendar, i.e. the first
// full day of a holiday falling on it (it began at sundown the evening before).
// It knows the dates the year rules name, in the Hebrew years of the
// supported civil years, worked out with libhdate at build time
// (tools/year_dates_generator); any other date throws errors::ProgramError.
CivilDay CivilDayOf(int hebrewYear, HebrewMonth month, int day);

// The Hebrew year whose Nisan falls in spring of `civilYear`, and the one
// whose Tishrei and Kislev fall in its autumn.
constexpr int HebrewYearOfSpring(int civilYear) { return civilYear + 3760; }
constexpr int HebrewYearOfAutumn(int civilYear) { return civilYear + 3761; }

}  // namespace dadarivo::yeardata
