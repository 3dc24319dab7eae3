#pragma once

// Small readers of church years shared by the year tests.

#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/text.h"
#include "yeardata/church_day.h"

namespace dadarivo::yeardata {

// For the tests' messages.
inline void PrintTo(Colour colour, std::ostream* out) { *out << ToUtf8(ColourWord(colour)); }
inline void PrintTo(Season season, std::ostream* out) { *out << ToUtf8(SeasonName(season)); }

}  // namespace dadarivo::yeardata

namespace dadarivo::yeardata::testing {

// "3/13/2011"
inline std::string KeyOf(std::chrono::year_month_day date) {
  return std::to_string(static_cast<unsigned>(date.month())) + "/" + std::to_string(static_cast<unsigned>(date.day())) +
         "/" + std::to_string(static_cast<int>(date.year()));
}

inline std::vector<Text> NamesOf(const ChurchDay& day) {
  std::vector<Text> names;
  for (const DayObservance& observance : day.observances) names.push_back(observance.name);
  return names;
}

// The day's names joined by "^": "Trinity Sunday^Fathers Day".
inline Text TitlesOf(const ChurchDay& day) {
  Text titles;
  for (const DayObservance& observance : day.observances) {
    if (!titles.empty()) titles += u'^';
    titles += observance.name;
  }
  return titles;
}

// The day keys on which `name` appears.
inline std::vector<std::string> DaysOf(const ChurchYear& year, TextView name) {
  std::vector<std::string> days;
  for (const ChurchDay& day : year) {
    for (const DayObservance& observance : day.observances) {
      if (observance.name == name) days.push_back(KeyOf(day.date));
    }
  }
  return days;
}

inline const ChurchDay* DayWithKey(const ChurchYear& year, TextView dayKey) {
  for (const ChurchDay& day : year) {
    if (FromUtf8(KeyOf(day.date)) == dayKey) return &day;
  }
  return nullptr;
}

// Everything a command prints on standard output; throws when it cannot run
// or ends with a failure.
inline std::string OutputOf(const std::string& command) {
  struct Closer {
    void operator()(FILE* pipe) const { pclose(pipe); }
  };
  std::unique_ptr<FILE, Closer> pipe(popen(command.c_str(), "r"));
  if (!pipe) throw std::runtime_error("cannot run: " + command);
  std::string output;
  char buffer[4096];
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, read);
  const int status = pclose(pipe.release());
  if (status != 0) throw std::runtime_error("failed (" + std::to_string(status) + "): " + command);
  return output;
}

}  // namespace dadarivo::yeardata::testing
