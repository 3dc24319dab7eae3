#include "app/note_parts.h"

namespace dadarivo::app {
namespace {

// The day as the YearRecord it was read from: "M/D/YYYY|Colour|Name^Name|Note".
Text RecordOf(const ical::DayFields& day) {
  Text record = day.dayKey + u"|" + day.colour + u"|";
  for (std::size_t i = 0; i < day.names.size(); ++i) {
    if (i > 0) record += u"^";
    record += day.names[i];
  }
  return record + u"|" + day.note;
}

}  // namespace

ical::NotePartsLookup NotePartsFrom(const yeardata::NoteOwnerLookup& owners) {
  return [&owners](const ical::DayFields& day) {
    std::vector<ical::OwnedNotePart> parts;
    for (yeardata::NotePart& part : owners.PartsOf(RecordOf(day))) {
      parts.push_back({std::move(part.owner), std::move(part.text)});
    }
    return parts;
  };
}

}  // namespace dadarivo::app
