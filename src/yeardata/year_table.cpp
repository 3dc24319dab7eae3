#include "yeardata/year_table.h"

#include <iterator>

#include "yeardata/year2011_records.h"  // generated from year2011.txt

namespace dadarivo::yeardata {

static_assert(std::size(generated::kYear2011Records) == kYearTableUpperBound,
              "year2011.txt must hold exactly one record for each of the 365 days of 2011");

void LoadYearTable(YearTable& table) {
  // Start from nothing, so loading twice replaces rather than appends.
  table.clear();
  table.reserve(kYearTableUpperBound + 1);
  for (const TextView record : generated::kYear2011Records) table.emplace_back(record);
  table.emplace_back();  // entry 365: the empty text
}

}  // namespace dadarivo::yeardata
