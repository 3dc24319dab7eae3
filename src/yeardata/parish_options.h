#pragma once

#include <string>

namespace dadarivo::yeardata {

// The zone whose civil days the built-in year and the rules were made for.
inline constexpr char kDefaultTimeZone[] = "America/New_York";

// How one parish keeps its year: the zone of its civil days, whether the
// days its holidays are kept on are added, and its colour customs. The
// defaults give the year exactly as the program has always written it.
struct ParishOptions {
  std::string timeZone = kDefaultTimeZone;  // an IANA zone name
  bool observed = false;
  bool blueAdvent = false;  // Blue from the 1st Sunday Of Advent to December 24
  bool rose = false;        // Rose on the 3rd Sunday Of Advent and the 4th Sunday in Lent

  bool operator==(const ParishOptions&) const = default;
};

}  // namespace dadarivo::yeardata
