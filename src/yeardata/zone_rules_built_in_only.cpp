// For builds without the Sun's position (Windows): the seasons' days are the
// US Eastern ones of the built-in year, and no other zone is offered.
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "yeardata/parish_options.h"
#include "yeardata/zone_rules_lookup.h"

namespace dadarivo::yeardata {

ZoneRule ZoneRuleFor(std::string_view name) {
  if (name == kDefaultTimeZone) return *ZoneRule::Parse("EST5EDT,M3.2.0,M11.1.0");
  throw errors::ProgramError(
      errors::number::kInvalidProcedureCall,
      fromUtf8("unknown time zone '" + std::string(name) + "' (this build of the program takes the seasons' days in " +
               kDefaultTimeZone + " only)"));
}

}  // namespace dadarivo::yeardata
