#pragma once

// The church year as the program hands it out, read as plain facts: each day
// with its names and its colour. The observance tests read the program's
// year only through this file.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "yeardata/field_extraction.h"
#include "yeardata/year_selection.h"

namespace dadarivo::yeardata::testing {

struct ChurchDay {
  std::chrono::sys_days date;
  std::vector<std::string> names;  // in the program's order
  std::string colour;
};

// Every day of `year` as the program gives it (2011 as built in).
inline std::vector<ChurchDay> ProgramYear(int year) {
  YearTable table;
  LoadYearTableFor(year, table);
  std::vector<ChurchDay> days;
  for (const Text& record : table) {
    const std::string key = toUtf8(GetField(record, u"|", 1));
    if (key.empty()) continue;  // the table's empty last entry
    const std::size_t first = key.find('/');
    const std::size_t second = key.find('/', first + 1);
    ChurchDay day{std::chrono::year{std::stoi(key.substr(second + 1))} / std::stoi(key.substr(0, first)) /
                      std::stoi(key.substr(first + 1, second - first - 1)),
                  {},
                  toUtf8(GetField(record, u"|", 2))};
    const Text titles = GetField(record, u"|", 3);
    for (std::int16_t field = 1; !titles.empty(); ++field) {
      const Text name = GetField(titles, u"^", field);
      if (name.empty()) break;
      day.names.push_back(toUtf8(name));
    }
    days.push_back(std::move(day));
  }
  return days;
}

}  // namespace dadarivo::yeardata::testing
