#pragma once

#include <vector>

#include "common/text.h"

namespace dadarivo::yeardata {

// The church year 2011: entries 0..364 hold one YearRecord a day in calendar
// order ("M/D/YYYY|Colour|Title^Title|Note"), entry 365 is the empty text.
using YearTable = std::vector<Text>;

inline constexpr int kYearTableUpperBound = 365;

// Replaces whatever the table held with the 366 entries of 2011. The records
// are constants built in from year2011.txt; nothing is read at run time.
void LoadYearTable(YearTable& table);

}  // namespace dadarivo::yeardata
