#pragma once

#include "yeardata/year_table.h"

namespace dadarivo::yeardata {

// The church year `year` built from the rules: one YearRecord a day in
// calendar order ("M/D/YYYY|Colour|Name^Name|Note"), then one empty entry
// (366 entries, 367 in a leap year). A day's names follow the rules table's
// order; a day receiving several notes gets them joined by one blank in that
// order. Callable for 2011 too, where it differs from the built-in table only
// in Election Day. Throws errors::ProgramError for a year outside
// kFirstSupportedYear..kLastSupportedYear.
YearTable GenerateYearTable(int year);

}  // namespace dadarivo::yeardata
