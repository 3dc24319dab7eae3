#pragma once

#include "yeardata/church_day.h"
#include "yeardata/civil_days.h"
#include "yeardata/observance_rules.h"

namespace dadarivo::yeardata {

// The colour of a day of `year`: White through Epiphany; Purple from Ash
// Wednesday to Maundy Thursday; Gray on Good Friday and the Great Vigil;
// White from Easter to the day before Pentecost; Red on Pentecost; Purple
// from the 1st Sunday Of Advent to December 24; White from December 25; White
// on the Baptism, the Transfiguration, Trinity Sunday, All Saints Day and
// Christ the King; Green on every other day.
Colour LiturgicalColour(const YearAnchors& year, CivilDay day);

}  // namespace dadarivo::yeardata
