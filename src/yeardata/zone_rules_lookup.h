#pragma once

#include <string_view>

#include "yeardata/zone_rule.h"

namespace dadarivo::yeardata {

// The current rule of the IANA time zone `name` ("America/Chicago"), as this
// system knows it: on Linux the POSIX rule at the end of its zone file under
// /usr/share/zoneinfo ($TZDIR when set). Throws errors::ProgramError naming
// the zone when there is no such zone or its file gives no rule.
ZoneRule ZoneRuleFor(std::string_view name);

}  // namespace dadarivo::yeardata
