#pragma once

#include "yeardata/supported_years.h"
#include "yeardata/year_table.h"

namespace dadarivo::yeardata {

// Replaces the table's content with the church year `year`: for 2011 the
// built-in table exactly (LoadYearTable), for any other supported year the
// table built from the rules (GenerateYearTable). Throws
// errors::ProgramError for a year outside the supported range.
void LoadYearTableFor(int year, YearTable& table);

}  // namespace dadarivo::yeardata
