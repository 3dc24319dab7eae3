#pragma once

// The church year as the program hands it out, read as plain facts: each day
// with its names and its colour. The observance tests read the program's
// year only through this file.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "yeardata/year_selection.h"

namespace dadarivo::yeardata::testing {

struct ProgramDay {
  std::chrono::sys_days date;
  std::vector<std::string> names;  // in the program's order
  std::string colour;
};

// Every day of `year` as the program gives it (2011 as built in).
inline std::vector<ProgramDay> ProgramYear(int year) {
  std::vector<ProgramDay> days;
  for (const ChurchDay& churchDay : ChurchYearFor(year)) {
    ProgramDay day{churchDay.date, {}, ToUtf8(ColourWord(churchDay.colour))};
    for (const DayObservance& observance : churchDay.observances) day.names.push_back(ToUtf8(observance.name));
    days.push_back(std::move(day));
  }
  return days;
}

}  // namespace dadarivo::yeardata::testing
