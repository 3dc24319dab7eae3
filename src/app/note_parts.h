#pragma once

#include "ical/calendar_export.h"
#include "yeardata/note_owners.h"

namespace dadarivo::app {

// The year data's knowledge of whose each note is, as the calendar export
// asks for it: a day's joined notes come apart so that each observance's
// event carries its own. `owners` must outlive the lookup.
ical::NotePartsLookup NotePartsFrom(const yeardata::NoteOwnerLookup& owners);

}  // namespace dadarivo::app
