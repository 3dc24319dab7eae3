#include "yeardata/year_selection.h"

#include "yeardata/built_in_year.h"
#include "yeardata/generated_year.h"
#include "yeardata/lectionary.h"
#include "yeardata/parish_customs.h"
#include "yeardata/season_days_in_zone.h"
#include "yeardata/zone_rules_lookup.h"

namespace dadarivo::yeardata {

ChurchYear ChurchYearFor(int year, const ParishOptions& parish) {
  ChurchYear days = year == kBuiltInYear ? LoadBuiltInYear() : GenerateChurchYear(year);
  // The default zone's days are those the year was made with.
  if (parish.timeZone != kDefaultTimeZone) MoveSeasonDaysToZone(days, ZoneRuleFor(parish.timeZone));
  ApplyObservedDays(days, parish);
  ApplyColourCustoms(days, parish);
  ApplyLectionary(days, parish);
  return days;
}

}  // namespace dadarivo::yeardata
