#include "yeardata/note_owners.h"

#include <algorithm>

#include "yeardata/field_extraction.h"

namespace dadarivo::yeardata {
namespace {

std::vector<Text> NamesOf(TextView record) {
  std::vector<Text> names;
  const Text titles = GetField(record, u"|", 3);
  for (std::int16_t field = 1; !titles.empty(); ++field) {
    Text name = GetField(titles, u"^", field);
    if (name.empty()) break;
    names.push_back(std::move(name));
  }
  return names;
}

// Whether `note` continues at `at` with `text`, ending there or before a blank.
bool ContinuesWith(TextView note, std::size_t at, TextView text) {
  if (note.substr(at, text.size()) != text) return false;
  const std::size_t end = at + text.size();
  return end == note.size() || note[end] == u' ';
}

}  // namespace

NoteOwnerLookup::NoteOwnerLookup() : notes_(NoteCatalogue()) {}

std::vector<NotePart> NoteOwnerLookup::PartsOf(TextView record) const {
  const Text note = GetField(record, u"|", 4);
  const std::vector<Text> names = NamesOf(record);
  std::vector<NotePart> parts;
  std::size_t at = 0;
  while (at < note.size()) {
    // The longest of the day's possible notes that stands here: one owned by
    // a name of the day, or an untitled Advent-week note.
    const OwnedNote* found = nullptr;
    for (const OwnedNote& candidate : notes_) {
      const bool ownedHere =
          candidate.owner.empty() || std::find(names.begin(), names.end(), candidate.owner) != names.end();
      if (ownedHere && ContinuesWith(note, at, candidate.text) &&
          (found == nullptr || candidate.text.size() > found->text.size())) {
        found = &candidate;
      }
    }
    if (found == nullptr) {
      parts.push_back({Text{}, note.substr(at)});
      break;
    }
    parts.push_back({Text(found->owner), found->text});
    at += found->text.size() + 1;  // past the joining blank
  }
  return parts;
}

Text NoteOwnerLookup::OwnerOf(TextView record) const {
  const std::vector<NotePart> parts = PartsOf(record);
  return parts.empty() ? Text{} : parts.front().owner;
}

Text NoteOwnerLookup::NoteOf(TextView record, TextView name) const {
  Text note;
  for (const NotePart& part : PartsOf(record)) {
    if (part.owner != name || name.empty()) continue;
    if (!note.empty()) note += u' ';
    note += part.text;
  }
  return note;
}

}  // namespace dadarivo::yeardata
