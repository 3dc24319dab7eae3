#include "yeardata/hebrew_dates.h"

#include <hdate.h>

namespace dadarivo::yeardata {

CivilDay CivilDayOf(int hebrewYear, HebrewMonth month, int day) {
  hdate_struct date{};
  hdate_set_hdate(&date, day, static_cast<int>(month), hebrewYear);
  return MakeDay(date.gd_year, static_cast<unsigned>(date.gd_mon), static_cast<unsigned>(date.gd_day));
}

}  // namespace dadarivo::yeardata
