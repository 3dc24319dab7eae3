#pragma once

#include <string>
#include <vector>

#include "support/sqlite_file.h"
#include "common/text.h"

namespace dadarivo::testing {

// One day of 2011 as a complete update leaves it in the database.
struct ExpectedDay {
  Text dayKey;                      // "1/6/2011"
  std::string storedDate;           // "2011-01-06"
  std::string colour;
  std::string text;                 // the note
  std::vector<std::string> titles;  // the all-day events of the day
};

// The 365 days, taken from the program's own built-in year.
const std::vector<ExpectedDay>& ExpectedYear();

// Non-fatal checks (gtest EXPECTs) of a whole database after a complete
// update: 365 day rows with their colours and texts, one all-day event per
// title with the values the update writes, linked to its day, each day's
// EventCount equal to its links, and nothing doubled.
void ExpectCompleteYear(SqliteFile& file);

void ExpectDayRows(SqliteFile& file);
void ExpectAllDayEvents(SqliteFile& file);
// Every day's EventCount equals the number of its EventDates links, and no
// day, link or all-day event name on a day is there twice.
void ExpectConsistentCounts(SqliteFile& file);

}  // namespace dadarivo::testing
