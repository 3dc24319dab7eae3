#pragma once

#include "yeardata/church_day.h"

namespace dadarivo::yeardata {

// Sets the season of every day of `year` (its days in calendar order from
// January 1): the year begins in Christmastide, and each season begins on
// the day of the observance that opens it: the Epiphany, Ash Wednesday,
// Easter, Pentecost, the 1st Sunday Of Advent and Christmas Day.
void MarkSeasons(ChurchYear& year);

}  // namespace dadarivo::yeardata
