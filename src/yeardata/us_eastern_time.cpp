#include "yeardata/us_eastern_time.h"

namespace dadarivo::yeardata {

using std::chrono::hours;

CivilDay EasternCivilDay(std::chrono::sys_seconds utc) {
  const std::chrono::sys_seconds standard = utc - hours{5};
  const int year =
      static_cast<int>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(standard)}.year());
  // Both switches happen at 2:00 local time, which is 2:00 EST at the start
  // and 1:00 EST at the end.
  const std::chrono::sys_seconds daylightFrom = NthWeekdayOf(year, 3, std::chrono::Sunday, 2) + hours{2};
  const std::chrono::sys_seconds daylightUntil = NthWeekdayOf(year, 11, std::chrono::Sunday, 1) + hours{1};
  const bool daylight = standard >= daylightFrom && standard < daylightUntil;
  return std::chrono::floor<std::chrono::days>(daylight ? standard + hours{1} : standard);
}

}  // namespace dadarivo::yeardata
