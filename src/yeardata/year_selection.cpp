#include "yeardata/year_selection.h"

#include "yeardata/built_in_year.h"
#include "yeardata/generated_year.h"
#include "yeardata/parish_customs.h"

namespace dadarivo::yeardata {

ChurchYear ChurchYearFor(int year, const ParishOptions& parish) {
  ChurchYear days = year == kBuiltInYear ? LoadBuiltInYear() : GenerateChurchYear(year);
  ApplyObservedDays(days, parish);
  ApplyColourCustoms(days, parish);
  return days;
}

}  // namespace dadarivo::yeardata
