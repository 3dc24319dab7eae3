#include "yeardata/easter.h"

namespace dadarivo::yeardata {

CivilDay WesternEaster(int year) {
  const int golden = year % 19;  // place in the 19-year lunar cycle
  const int century = year / 100;
  const int yearOfCentury = year % 100;
  const int leapCenturies = century / 4;
  const int centuryRest = century % 4;
  const int moonCorrection = (century + 8) / 25;
  const int lunarEquation = (century - moonCorrection + 1) / 3;
  const int epact = (19 * golden + century - leapCenturies - lunarEquation + 15) % 30;
  const int weekdayShift = (32 + 2 * centuryRest + 2 * (yearOfCentury / 4) - epact - yearOfCentury % 4) % 7;
  const int correction = (golden + 11 * epact + 22 * weekdayShift) / 451;
  const int monthAndDay = epact + weekdayShift - 7 * correction + 114;
  return MakeDay(year, static_cast<unsigned>(monthAndDay / 31), static_cast<unsigned>(monthAndDay % 31 + 1));
}

}  // namespace dadarivo::yeardata
