#include "yeardata/year_selection.h"

#include "yeardata/built_in_year.h"
#include "yeardata/generated_year.h"

namespace dadarivo::yeardata {

ChurchYear ChurchYearFor(int year, const ParishOptions& parish) {
  (void)parish;
  return year == kBuiltInYear ? LoadBuiltInYear() : GenerateChurchYear(year);
}

}  // namespace dadarivo::yeardata
