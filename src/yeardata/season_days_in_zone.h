#pragma once

#include "yeardata/church_day.h"
#include "yeardata/zone_rule.h"

namespace dadarivo::yeardata {

// Moves the first days of the seasons ("First Day of Spring" and the others)
// of `days` to the civil day of the equinox or solstice in the zone `zone`,
// each into its place among the new day's observances. Needs the Sun's
// position, which builds for Windows lack.
void MoveSeasonDaysToZone(ChurchYear& days, const ZoneRule& zone);

}  // namespace dadarivo::yeardata
