#pragma once

#include <map>
#include <string>
#include <utility>

namespace dadarivo::yeardata {

// The zone whose civil days the built-in year and the rules were made for.
inline constexpr char kDefaultTimeZone[] = "America/New_York";

// The parish's own readings of the lectionary: by the lectionary year ('A',
// 'B' or 'C') and the Sunday's key ("proper-19", see lectionary.h), the
// readings as one line of UTF-8 text.
using LectionaryReadings = std::map<std::pair<char, std::string>, std::string>;

// How one parish keeps its year: the zone of its civil days, whether the
// days its holidays are kept on are added, its colour customs, and whether
// every Sunday is named with its lectionary year. The defaults give the year
// exactly as the program has always written it.
struct ParishOptions {
  std::string timeZone = kDefaultTimeZone;  // an IANA zone name
  bool observed = false;
  bool blueAdvent = false;      // Blue from the 1st Sunday Of Advent to December 24
  bool rose = false;            // Rose on the 3rd Sunday Of Advent and the 4th Sunday in Lent
  bool lectionary = false;      // every Sunday named, its note led by its lectionary year
  LectionaryReadings readings;  // used in lectionary mode only

  bool operator==(const ParishOptions&) const = default;
};

}  // namespace dadarivo::yeardata
