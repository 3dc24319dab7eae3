// For systems without zone files (Windows): the current rule of every zone
// the build machine's tzdata names, taken from its zone files at build time.
#include <algorithm>
#include <iterator>
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "yeardata/zone_rules_lookup.h"
#include "yeardata/zone_rules_table.h"

namespace dadarivo::yeardata {

ZoneRule ZoneRuleFor(std::string_view name) {
  const auto found = std::find_if(std::begin(kZoneRules), std::end(kZoneRules),
                                  [&](const ZoneRuleEntry& entry) { return entry.name == name; });
  const auto rule = found == std::end(kZoneRules) ? std::nullopt : ZoneRule::Parse(found->rule);
  if (!rule) {
    throw errors::ProgramError(errors::number::kInvalidProcedureCall,
                               FromUtf8("unknown time zone '" + std::string(name) + "' (no zone of that name here)"));
  }
  return *rule;
}

}  // namespace dadarivo::yeardata
