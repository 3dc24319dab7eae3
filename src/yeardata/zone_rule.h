#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "yeardata/civil_days.h"

namespace dadarivo::yeardata {

// A time zone's rule as POSIX writes it in the TZ variable and tzfile(5) at
// the end of a zone file: "EST5EDT,M3.2.0,M11.1.0", "<+10>-10",
// "AEST-10AEDT,M10.1.0,M4.1.0/3". Standard time, and daylight saving time
// between two yearly switches given as Mm.w.d (the d-th weekday of week w of
// month m, 5 the last), Jn (day n of 365, February 29 never counted) or n
// (day n from 0, February 29 counted), each at a local time (2:00 unless
// given, from -167 to 167 hours).
class ZoneRule {
 public:
  // The rule `text` says; nothing when it is not a rule of that form.
  static std::optional<ZoneRule> Parse(std::string_view text);

  // The civil day in the zone at the UTC moment `utc`.
  CivilDay CivilDayAt(std::chrono::sys_seconds utc) const;

 private:
  struct Switch {
    enum class Kind { MonthWeekDay, JulianNoLeap, ZeroBased } kind = Kind::MonthWeekDay;
    int month = 0, week = 0, weekday = 0, day = 0;
    std::chrono::seconds time{7200};
  };
  // The moment, in local time of the time in force before it, of the switch in `year`.
  static std::chrono::sys_seconds LocalMomentOf(const Switch& change, int year);

  std::chrono::seconds standardWest_{0};  // seconds behind UTC, as POSIX counts
  std::optional<std::chrono::seconds> daylightWest_;
  Switch start_, end_;
};

}  // namespace dadarivo::yeardata
