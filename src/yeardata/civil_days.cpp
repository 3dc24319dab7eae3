#include "yeardata/civil_days.h"

#include <string>

namespace dadarivo::yeardata {

using std::chrono::days;
using std::chrono::weekday;

CivilDay MakeDay(int year, unsigned month, unsigned day) {
  return std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
}

CivilDay NthWeekdayOf(int year, unsigned month, weekday wd, unsigned n) {
  return std::chrono::year{year} / std::chrono::month{month} / wd[n];
}

CivilDay LastWeekdayOf(int year, unsigned month, weekday wd) {
  return std::chrono::year{year} / std::chrono::month{month} / wd[std::chrono::last];
}

CivilDay WeekdayAfter(CivilDay day, weekday wd) {
  const CivilDay next = day + days{1};
  return next + (wd - weekday{next});  // weekday difference is always 0..6
}

CivilDay WeekdayBefore(CivilDay day, weekday wd) {
  const CivilDay previous = day - days{1};
  return previous - (weekday{previous} - wd);
}

Text DayKey(CivilDay day) {
  const std::chrono::year_month_day date{day};
  const std::string key = std::to_string(static_cast<unsigned>(date.month())) + '/' +
                          std::to_string(static_cast<unsigned>(date.day())) + '/' +
                          std::to_string(static_cast<int>(date.year()));
  return Text(key.begin(), key.end());  // digits and slashes only
}

}  // namespace dadarivo::yeardata
