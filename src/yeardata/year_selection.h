#pragma once

#include "yeardata/church_day.h"
#include "yeardata/supported_years.h"

namespace dadarivo::yeardata {

// The church year `year`: for 2011 the built-in year exactly
// (LoadBuiltInYear), for any other supported year the year built from the
// rules (GenerateChurchYear). Throws errors::ProgramError for a year outside
// the supported range.
ChurchYear ChurchYearFor(int year);

}  // namespace dadarivo::yeardata
