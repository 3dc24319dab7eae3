#pragma once

#include <string_view>

#include "yeardata/church_day.h"
#include "yeardata/civil_days.h"
#include "yeardata/parish_options.h"

namespace dadarivo::yeardata {

// 'A', 'B' or 'C': the year of the Revised Common Lectionary's three-year
// cycle that `day` is in. The church year that begins on the 1st Sunday of
// Advent of Y - 1 is Year A when Y mod 3 is 1, B when 2, C when 0.
char LectionaryYear(CivilDay day);

// Whether `key` is the key of a Sunday of the lectionary's cycle: the keys
// of the observances that name Sundays ("advent-1", "lent-1", "easter-2",
// "baptism-of-the-lord", ...) and those of the names lectionary mode gives
// ("christmas-1", "christmas-2", "epiphany-2" to "epiphany-9", "proper-1" to
// "proper-28"). The readings file is keyed by them.
bool IsLectionarySundayKey(std::string_view key);

// With parish.lectionary, every Sunday of `days` that has no name of the
// cycle gets one, after the day's church observances: "3rd Sunday after the
// Epiphany" (epiphany-3), "17th Sunday after Pentecost (Proper 19)"
// (proper-19), "1st Sunday after Christmas Day" (christmas-1). The note of
// each Sunday's cycle observance then begins with its year ("Year C."),
// followed by its readings from parish.readings ("Readings: ..."), then the
// note it had. Without the mode the days stay as they are.
void ApplyLectionary(ChurchYear& days, const ParishOptions& parish);

}  // namespace dadarivo::yeardata
