#include "yeardata/year_selection.h"

#include "yeardata/generated_year.h"

namespace dadarivo::yeardata {

void LoadYearTableFor(int year, YearTable& table) {
  if (year == kBuiltInYear) {
    LoadYearTable(table);
    return;
  }
  table = GenerateYearTable(year);
}

}  // namespace dadarivo::yeardata
