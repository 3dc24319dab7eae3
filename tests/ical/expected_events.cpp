#include "expected_events.h"

#include <chrono>
#include <cstdio>

namespace dadarivo::testing {
namespace {

std::string IsoDate(std::chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace

std::vector<ExpectedEvent> ExpectedEvents(const yeardata::ChurchYear& year, const std::string& untitledTitle) {
  std::vector<ExpectedEvent> events;
  for (const yeardata::ChurchDay& day : year) {
    const std::string start = IsoDate(day.date);
    const std::string end = IsoDate(std::chrono::sys_days{day.date} + std::chrono::days{1});
    const std::string note = ToUtf8(yeardata::DayNote(day));
    const std::string colour = ToUtf8(yeardata::ColourWord(day.colour));
    if (day.observances.empty()) {
      if (!note.empty()) events.push_back({start, end, untitledTitle, note, colour});
      continue;
    }
    bool first = true;
    for (const yeardata::DayObservance& observance : day.observances) {
      events.push_back({start, end, ToUtf8(observance.name), first ? note : std::string(), colour});
      first = false;
    }
  }
  return events;
}

yeardata::ChurchDay Day(const std::string& date, yeardata::Colour colour,
                        const std::vector<std::pair<std::string, std::string>>& observances) {
  unsigned month = 0, dayOfMonth = 0;
  int year = 0;
  std::sscanf(date.c_str(), "%u/%u/%d", &month, &dayOfMonth, &year);
  yeardata::ChurchDay day;
  day.date = std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{dayOfMonth};
  day.colour = colour;
  for (const auto& [name, note] : observances) {
    day.observances.push_back(
        {FromUtf8(name), "observance-" + std::to_string(day.observances.size() + 1), FromUtf8(note)});
  }
  return day;
}

}  // namespace dadarivo::testing
