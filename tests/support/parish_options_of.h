#pragma once

#include <string>
#include <utility>

#include "yeardata/parish_options.h"

namespace dadarivo::testing {

// The parish options a test expects, the others at their defaults.
inline yeardata::ParishOptions ParishOptionsOf(std::string zone, bool observed, bool blueAdvent, bool rose) {
  yeardata::ParishOptions options;
  options.timeZone = std::move(zone);
  options.observed = observed;
  options.blueAdvent = blueAdvent;
  options.rose = rose;
  return options;
}

}  // namespace dadarivo::testing
