#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "yeardata/year_table.h"

namespace dadarivo::ical {

// One day of a year table, taken apart: what a note-owner lookup sees.
struct DayFields {
  Text dayKey;              // "3/13/2011"
  Text colour;              // "Purple"
  std::vector<Text> names;  // the day's observances in table order; may be empty
  Text note;                // as the table stores it; may be empty
};

// Which of the day's names the note explains; the empty text when no owner
// is recorded, and then the note goes to the day's first event.
using NoteOwnerLookup = std::function<Text(const DayFields&)>;

// The lookup for tables that record no owners.
Text NoOwnerRecorded(const DayFields& day);

// One piece of a day's note and the name it explains (empty: none recorded).
struct OwnedNotePart {
  Text owner;
  Text text;  // as the table stores it
};

// For days whose note joins several notes of different owners: the note's
// pieces in order. Each event gets the pieces its name owns, joined by one
// blank; the pieces no name of the day owns go to the day's first event.
using NotePartsLookup = std::function<std::vector<OwnedNotePart>(const DayFields&)>;

// The one-owner lookup as pieces: the whole note, owned by its owner.
NotePartsLookup WholeNoteTo(NoteOwnerLookup noteOwner);

struct ExportOptions {
  // DTSTAMP of every event. Without a value it is 00:00:00 UTC on 1 January
  // of the exported year, so two exports of one year are byte for byte the
  // same (see calendar_export.cpp for why).
  std::optional<std::chrono::sys_seconds> stamp;
};

// The year as one iCalendar text (UTF-8, CRLF lines, folded and escaped as
// IcsWriter does): one all-day event per name per day, and one event titled by its
// season for a day that has a note but no name. Days with neither are left
// out, as is the table's closing empty entry.
//
// Throws errors::ProgramError for a record it cannot read (a date that is
// not a day, a colour it has no calendar colour for).
std::string ExportYearAsICalendar(const yeardata::YearTable& table, int year,
                                  const NoteOwnerLookup& noteOwner = NoOwnerRecorded,
                                  const ExportOptions& options = {});
std::string ExportYearAsICalendar(const yeardata::YearTable& table, int year, const NotePartsLookup& noteParts,
                                  const ExportOptions& options = {});

}  // namespace dadarivo::ical
