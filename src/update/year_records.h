#pragma once

#include <vector>

#include "common/text.h"
#include "yeardata/church_day.h"

namespace dadarivo::update {

// The year as the update walks it: one YearRecord a day in calendar order,
// "M/D/YYYY|Colour|Name^Name|Note" (day key without leading zeros, colour
// word, the observances' names joined by "^", the day's note), then one
// empty entry. Names and notes are plain text: the statements double their
// apostrophes.
using YearTable = std::vector<Text>;

YearTable YearRecordsOf(const yeardata::ChurchYear& year);

}  // namespace dadarivo::update
