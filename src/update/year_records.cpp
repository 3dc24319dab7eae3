#include "update/year_records.h"

#include <string>

namespace dadarivo::update {
namespace {

// "3/13/2011", as the statements write the day.
Text DayKey(std::chrono::year_month_day date) {
  const std::string key = std::to_string(static_cast<unsigned>(date.month())) + '/' +
                          std::to_string(static_cast<unsigned>(date.day())) + '/' +
                          std::to_string(static_cast<int>(date.year()));
  return Text(key.begin(), key.end());  // digits and slashes only
}

Text Record(const yeardata::ChurchDay& day) {
  Text record = DayKey(day.date) + u'|' + Text(yeardata::ColourWord(day.colour)) + u'|';
  for (std::size_t i = 0; i < day.observances.size(); ++i) {
    if (i > 0) record += u'^';
    record += day.observances[i].name;
  }
  return record + u'|' + yeardata::DayNote(day);
}

}  // namespace

YearTable YearRecordsOf(const yeardata::ChurchYear& year) {
  YearTable table;
  table.reserve(year.size() + 1);
  for (const yeardata::ChurchDay& day : year) table.push_back(Record(day));
  table.emplace_back();  // the closing empty entry
  return table;
}

}  // namespace dadarivo::update
