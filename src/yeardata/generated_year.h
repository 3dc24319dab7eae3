#pragma once

#include "yeardata/church_day.h"

namespace dadarivo::yeardata {

// The church year `year` built from the rules, January 1 to December 31. A
// day's observances follow the rules table's order; each note of the
// built-in year goes to the observance with its key (or, for a weekday of
// Advent's first week, to its day as the season's note). Callable for 2011
// too, where it differs from the built-in year only in Election Day. Throws
// errors::ProgramError for a year outside kFirstSupportedYear..kLastSupportedYear.
ChurchYear GenerateChurchYear(int year);

}  // namespace dadarivo::yeardata
