#pragma once

#include <span>
#include <string_view>

#include "common/text.h"

namespace dadarivo::yeardata {

// Whose each note of the built-in 2011 table is: the key of the observance
// of its day that it explains, or, for a weekday of Advent's first week,
// the key of the season note's own rule (below). The generated years take
// each note to the day of its owner.
struct NoteOwner {
  TextView day2011;  // the note's day in the 2011 table
  std::string_view key;
};

std::span<const NoteOwner> NoteOwners2011();

// The rules of the notes that explain Advent on the weekdays of its first
// week, where no observance is: each goes to the 1st Sunday Of Advent plus
// its days.
struct AdventWeekdayNoteRule {
  std::string_view key;
  int daysAfterAdventSunday;
};

std::span<const AdventWeekdayNoteRule> AdventWeekdayNoteRules();

}  // namespace dadarivo::yeardata
