#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "yeardata/church_day.h"

namespace dadarivo::testing {

// An event the export should make, worked out from the day's fields alone.
struct ExpectedEvent {
  std::string start;  // "2011-03-13"
  std::string end;    // the next day
  std::string summary;
  std::string description;
  std::string colourWord;  // "Purple"
};

// One event per name per day with the day's whole note on its first event
// (every note of 2011 explains the first name of its day); a day with a note
// and no name gets an event titled `untitledTitle`.
std::vector<ExpectedEvent> ExpectedEvents(const yeardata::ChurchYear& year, const std::string& untitledTitle);

// A day made from its parts: Day("5/8/2011", Colour::White, {{"A", "A's note"}, {"B", ""}}).
yeardata::ChurchDay Day(const std::string& date, yeardata::Colour colour,
                        const std::vector<std::pair<std::string, std::string>>& observances = {});

}  // namespace dadarivo::testing
