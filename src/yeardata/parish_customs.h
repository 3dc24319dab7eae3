#pragma once

#include "yeardata/church_day.h"
#include "yeardata/parish_options.h"

namespace dadarivo::yeardata {

// The parish's colour customs on the days of `days`: with blueAdvent, Blue
// from the 1st Sunday Of Advent to December 24; with rose, Rose on the 3rd
// Sunday Of Advent and the 4th Sunday in Lent. The days are found by their
// observances' keys, so the built-in year and the rules' years alike.
void ApplyColourCustoms(ChurchYear& days, const ParishOptions& parish);

// With parish.observed, the days the holidays are kept on (see
// observed_days.h); otherwise the days as they are.
void ApplyObservedDays(ChurchYear& days, const ParishOptions& parish);

}  // namespace dadarivo::yeardata
