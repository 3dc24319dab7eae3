#pragma once

#include <chrono>

namespace dadarivo::yeardata {

// The 1st Sunday of Advent of `year`: the Sunday from November 27 to
// December 3, where the church year named after `year` + 1 begins.
std::chrono::sys_days FirstSundayOfAdvent(int year);

// The church year under way on `today`: the civil year it mostly covers.
// Before the 1st Sunday of Advent that is today's year; from that Sunday on
// it is the next one.
int ChurchYearUnderWay(std::chrono::year_month_day today);

}  // namespace dadarivo::yeardata
