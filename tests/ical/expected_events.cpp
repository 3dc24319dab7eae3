#include "expected_events.h"

#include <chrono>
#include <cstdio>

namespace dadarivo::testing {
namespace {

std::vector<std::string> Split(const std::string& text, char delimiter) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == delimiter) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

std::string IsoDate(std::chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

std::string OneApostrophe(const std::string& note) {
  std::string read;
  for (std::size_t i = 0; i < note.size(); ++i) {
    read += note[i];
    if (note[i] == '\'' && i + 1 < note.size() && note[i + 1] == '\'') ++i;
  }
  return read;
}

}  // namespace

std::vector<ExpectedEvent> ExpectedEvents(const yeardata::YearTable& table, const std::string& untitledTitle) {
  std::vector<ExpectedEvent> events;
  for (const Text& record : table) {
    if (record.empty()) continue;
    const std::vector<std::string> fields = Split(toUtf8(record), '|');
    const std::vector<std::string> date = Split(fields.at(0), '/');
    const std::chrono::year_month_day day{std::chrono::year{std::stoi(date.at(2))},
                                          std::chrono::month{static_cast<unsigned>(std::stoi(date.at(0)))},
                                          std::chrono::day{static_cast<unsigned>(std::stoi(date.at(1)))}};
    const std::string start = IsoDate(day);
    const std::string end = IsoDate(std::chrono::sys_days{day} + std::chrono::days{1});
    const std::string note = OneApostrophe(fields.at(3));
    if (fields.at(2).empty()) {
      if (!note.empty()) events.push_back({start, end, untitledTitle, note, fields.at(1)});
      continue;
    }
    bool first = true;
    for (const std::string& name : Split(fields.at(2), '^')) {
      events.push_back({start, end, name, first ? note : std::string(), fields.at(1)});
      first = false;
    }
  }
  return events;
}

Text Record(const std::string& date, const std::string& colour, const std::string& titles, const std::string& note) {
  return fromUtf8(date + "|" + colour + "|" + titles + "|" + note);
}

}  // namespace dadarivo::testing
