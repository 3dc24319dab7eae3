#pragma once

#include "yeardata/church_day.h"

namespace dadarivo::yeardata {

// The church year 2011 as built in: the 365 records of year2011.txt (turned
// into code at build time; nothing is read at run time) as typed days. Each
// name gets the key of its rule, each note goes to the observance it
// explains (see year_notes.h) and reads as plain text (the file stores the
// notes ready for a quoted SQL text, a doubled apostrophe standing for one).
// Throws errors::ProgramError for a record it cannot read, which the tests
// of the built-in table rule out.
ChurchYear LoadBuiltInYear();

}  // namespace dadarivo::yeardata
