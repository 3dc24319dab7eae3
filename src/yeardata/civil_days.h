#pragma once

#include <chrono>

namespace dadarivo::yeardata {

// A day of the civil (Gregorian) calendar.
using CivilDay = std::chrono::sys_days;

CivilDay MakeDay(int year, unsigned month, unsigned day);

// The nth (1-based) given weekday of a month: NthWeekdayOf(2011, 1, Monday, 3)
// is Martin Luther King, Jr. Day 2011.
CivilDay NthWeekdayOf(int year, unsigned month, std::chrono::weekday weekday, unsigned n);
CivilDay LastWeekdayOf(int year, unsigned month, std::chrono::weekday weekday);

// The first given weekday strictly after `day`, and the last strictly before it.
CivilDay WeekdayAfter(CivilDay day, std::chrono::weekday weekday);
CivilDay WeekdayBefore(CivilDay day, std::chrono::weekday weekday);

}  // namespace dadarivo::yeardata
