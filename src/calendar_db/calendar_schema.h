#pragma once

#include <filesystem>
#include <span>

#include "common/text.h"

namespace dadarivo::db {

class Connection;

// Creates an empty calendar database (tables Dates, Events and EventDates)
// at `file`. Refuses to overwrite: throws errors::ProgramError when the file
// exists or cannot be created, and leaves no half-made file behind.
void CreateCalendarDatabase(const std::filesystem::path& file);

// The tables and columns of a calendar database, with the types a new one
// declares. The one description of the schema: creating a database and
// checking an opened one both read it.
// What the program writes into a column and reads back from it.
enum class ColumnRole { Autonumber, Day, TimeOfDay, YesNo, Number, Text };
struct CalendarColumn {
  TextView name;
  TextView declaration;  // type and constraints, as CREATE TABLE takes them
  ColumnRole role;
};
struct CalendarTable {
  TextView name;
  std::span<const CalendarColumn> columns;
};
std::span<const CalendarTable> CalendarTables();

// Throws a driver error naming the first table or column of the schema that
// the open database lacks (names match without regard to case), or that
// cannot be updated exactly: a table that is a view, an EventID that is no
// autonumber, a column whose declared type cannot hold what the program
// writes into it. `path` names the file in the message.
void CheckCalendarSchema(Connection& connection, const Text& path);

}  // namespace dadarivo::db
