#pragma once

#include <optional>

#include "common/text.h"
#include "data_access/value.h"

namespace dadarivo::db {

// A date, a time of day or both as the program writes them: "M/D/YYYY",
// "h:mm AM", "h:mm:ss PM", a 24-hour "H:MM[:SS]", or a date and a time
// joined by blanks. An ISO date "YYYY-MM-DD" is taken too. Hour 0 is allowed
// with AM/PM ("0:00 AM" is midnight, as is "12:00 AM"). Dates are checked
// against the calendar; anything else gives nothing.
std::optional<DateTime> ParseWrittenDateTime(TextView text);

// The forms the database stores: 'YYYY-MM-DD', 'HH:MM:SS' and
// 'YYYY-MM-DD HH:MM:SS'.
std::optional<DateTime> ParseStoredDateTime(TextView text);
Text StoredDateTimeText(const DateTime& value);

// How a date/time value reads as text: "M/D/YYYY", "h:mm:ss AM" (midnight is
// "12:00:00 AM") or both joined by one blank.
Text DisplayDateTimeText(const DateTime& value);

}  // namespace dadarivo::db
