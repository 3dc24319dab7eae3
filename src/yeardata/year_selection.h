#pragma once

#include "yeardata/church_day.h"
#include "yeardata/parish_options.h"
#include "yeardata/supported_years.h"

namespace dadarivo::yeardata {

// The church year `year`: for 2011 the built-in year exactly
// (LoadBuiltInYear), for any other supported year the year built from the
// rules (GenerateChurchYear). Throws errors::ProgramError for a year outside
// the supported range. `parish` changes the year only where it differs from
// the defaults.
ChurchYear ChurchYearFor(int year, const ParishOptions& parish = {});

}  // namespace dadarivo::yeardata
