// For builds without the libraries the rules need (Windows): the built-in
// year is the one year, and any other is refused in plain words.
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "yeardata/built_in_year.h"
#include "yeardata/parish_customs.h"
#include "yeardata/zone_rules_lookup.h"
#include "yeardata/year_selection.h"

namespace dadarivo::yeardata {

ChurchYear ChurchYearFor(int year, const ParishOptions& parish) {
  if (year != kBuiltInYear) {
    throw errors::ProgramError(errors::number::kInvalidProcedureCall,
                               u"This build of the program writes only the church year 2011, not " +
                                   fromUtf8(std::to_string(year)) +
                                   u". The other years are built by rules that need libhdate and libnova.");
  }
  if (parish.timeZone != kDefaultTimeZone) ZoneRuleFor(parish.timeZone);  // refuses every other zone
  ChurchYear days = LoadBuiltInYear();
  ApplyObservedDays(days, parish);
  ApplyColourCustoms(days, parish);
  return days;
}

}  // namespace dadarivo::yeardata
