#pragma once

#include <string>
#include <vector>

#include "common/text.h"
#include "yeardata/year_table.h"

namespace dadarivo::testing {

// An event the export should make, worked out from the table's text alone.
struct ExpectedEvent {
  std::string start;  // "2011-03-13"
  std::string end;    // the next day
  std::string summary;
  std::string description;
  std::string colourWord;  // "Purple"
};

// One event per name per day, the day's note (its doubled apostrophe read as
// one) on the day's first event; a day with a note and no name gets an event
// titled `untitledTitle`.
std::vector<ExpectedEvent> ExpectedEvents(const yeardata::YearTable& table, const std::string& untitledTitle);

// A record built from its fields: "3/13/2011|Purple|A^B|note".
Text Record(const std::string& date, const std::string& colour, const std::string& titles = "",
            const std::string& note = "");

}  // namespace dadarivo::testing
