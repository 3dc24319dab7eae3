#pragma once

#include <chrono>

#include "yeardata/civil_days.h"

namespace dadarivo::yeardata {

// The civil day in US Eastern time (EST, UTC-5; EDT, UTC-4, from the second
// Sunday of March 2:00 EST to the first Sunday of November 2:00 EDT, the
// rule in force since 2007) at a UTC moment of 2007 or later.
CivilDay EasternCivilDay(std::chrono::sys_seconds utc);

}  // namespace dadarivo::yeardata
