#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "common/text.h"

namespace dadarivo::yeardata {

// Whose each of the program's notes is. The texts are the notes of the
// built-in 2011 table; this says which observance each explains, so a
// generated year can put it on that observance's day.
struct NoteOwner {
  TextView day2011;           // the day key of the note in the 2011 table
  TextView owner;             // the observance's name; empty for an untitled Advent-week note
  int daysAfterAdventSunday;  // where an untitled Advent-week note goes; 0 for the others
};

std::span<const NoteOwner> NoteOwners();

struct OwnedNote {
  TextView owner;  // as in NoteOwner
  int daysAfterAdventSunday;
  Text text;
  std::size_t rank;  // the owner's place in the rules table: notes meeting on a day join in this order
};

// Every note with its owner, in the order of NoteOwners. The five Lent
// Sundays share one text, as do the six Sundays of Easter.
std::vector<OwnedNote> NoteCatalogue();

}  // namespace dadarivo::yeardata
