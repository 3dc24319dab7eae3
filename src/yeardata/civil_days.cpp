#include "yeardata/civil_days.h"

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

}  // namespace dadarivo::yeardata
