#pragma once

#include "yeardata/civil_days.h"

namespace dadarivo::yeardata {

// Western Easter Sunday: the Gregorian computus (the anonymous algorithm
// published by Butcher in 1876, in Meeus' form), exact for every Gregorian year.
CivilDay WesternEaster(int year);

}  // namespace dadarivo::yeardata
