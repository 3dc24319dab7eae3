#pragma once

#include <vector>

#include "common/text.h"
#include "yeardata/year_notes.h"

namespace dadarivo::yeardata {

// A day's note taken back apart into the program's notes it was joined from.
struct NotePart {
  // The day's name the text explains; empty for an untitled Advent-week note
  // or a text the program does not know.
  Text owner;
  Text text;
};

// Answers, for any YearRecord (built-in or generated), which of the day's
// names owns its note. Holds the program's notes, read once on construction.
class NoteOwnerLookup {
 public:
  NoteOwnerLookup();

  // The record's note parts in order; none when it has no note. A text that
  // is not one of the program's notes becomes one part with an empty owner.
  std::vector<NotePart> PartsOf(TextView record) const;

  // Which of the day's names owns the record's note (the first part's owner
  // when several notes were joined); empty when none is recorded.
  Text OwnerOf(TextView record) const;

  // The note text that belongs to `name` on the record's day (its parts,
  // joined by one blank); empty when the name owns none.
  Text NoteOf(TextView record, TextView name) const;

 private:
  std::vector<OwnedNote> notes_;
};

}  // namespace dadarivo::yeardata
