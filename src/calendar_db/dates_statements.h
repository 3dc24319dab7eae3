#pragma once

#include <cstdint>

#include "common/text.h"

namespace dadarivo::db {

// The statements on the Dates table: the update's day step and the day
// event counts both speak to the table through these. Values go in exactly
// as given: a day key as M/D/YYYY, texts already written for a quoted SQL
// text (a meant apostrophe doubled).

// The day's rows.
Text DayQuery(const Text& dayKey);
// A new row for the day with these values.
Text InsertDayStatement(const Text& dayKey, const Text& colour, const Text& eventCount, const Text& dateNotes,
                        const Text& dateText);
// The day's colour and note; the rest of its row keeps its values.
Text UpdateColourAndTextStatement(const Text& dayKey, const Text& colour, const Text& note);
// The day's event count.
Text UpdateEventCountStatement(const Text& dayKey, std::int32_t eventCount);

}  // namespace dadarivo::db
