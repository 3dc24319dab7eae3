#include "yeardata/built_in_year.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "yeardata/church_seasons.h"
#include "yeardata/field_extraction.h"
#include "yeardata/observance_rules.h"
#include "yeardata/year2011_records.h"  // generated from year2011.txt
#include "yeardata/year_notes.h"

namespace dadarivo::yeardata {
namespace {

static_assert(std::size(generated::kYear2011Records) == 365,
              "year2011.txt must hold exactly one record for each of the 365 days of 2011");

[[noreturn]] void ThrowUnreadable(TextView record, TextView what) {
  throw errors::ProgramError(errors::number::kInternalError, u"Internal error: the built-in record \"" +
                                                                 Text(record.substr(0, 40)) + u"\" " + Text(what));
}

// "3/13/2011"
std::chrono::year_month_day DateOf(TextView record) {
  const std::string key = ToUtf8(GetField(record, u"|", 1));
  std::array<unsigned, 3> parts{};
  const char* at = key.data();
  const char* const end = key.data() + key.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 && (at == end || *at++ != '/')) ThrowUnreadable(record, u"has no date month/day/year");
    const auto [next, error] = std::from_chars(at, end, parts[i]);
    if (error != std::errc()) ThrowUnreadable(record, u"has no date month/day/year");
    at = next;
  }
  const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(parts[2])}, std::chrono::month{parts[0]},
                                         std::chrono::day{parts[1]}};
  if (at != end || !date.ok()) ThrowUnreadable(record, u"has no date month/day/year");
  return date;
}

Colour ColourOf(TextView record) {
  const Text word = GetField(record, u"|", 2);
  for (const Colour colour : {Colour::White, Colour::Green, Colour::Purple, Colour::Gray, Colour::Red}) {
    if (ColourWord(colour) == word) return colour;
  }
  ThrowUnreadable(record, u"has no colour the program knows");
}

std::vector<DayObservance> NamedObservances(TextView record) {
  std::vector<DayObservance> observances;
  const Text titles = GetField(record, u"|", 3);
  for (std::int16_t field = 1; !titles.empty(); ++field) {
    Text name = GetField(titles, u"^", field);
    if (name.empty()) break;
    const std::size_t rank = RuleRank(name);
    if (rank == ObservanceRules().size()) ThrowUnreadable(record, u"names an observance no rule knows");
    observances.push_back({std::move(name), std::string(ObservanceRules()[rank].key), Text()});
  }
  return observances;
}

// A doubled straight apostrophe of the stored note stands for one.
Text PlainNote(TextView storedNote) {
  Text note;
  note.reserve(storedNote.size());
  for (std::size_t i = 0; i < storedNote.size(); ++i) {
    note += storedNote[i];
    if (storedNote[i] == u'\'' && i + 1 < storedNote.size() && storedNote[i + 1] == u'\'') ++i;
  }
  return note;
}

// Gives the record's note to its owner: the observance of the day whose key
// the owners' table names, or the season note of that key.
void PlaceNote(TextView record, ChurchDay& day) {
  Text note = PlainNote(GetField(record, u"|", 4));
  if (note.empty()) return;
  const Text dayKey = GetField(record, u"|", 1);
  const auto owners = NoteOwners2011();
  const auto owner =
      std::find_if(owners.begin(), owners.end(), [&](const NoteOwner& o) { return o.day2011 == dayKey; });
  if (owner == owners.end()) ThrowUnreadable(record, u"has a note whose owner is not recorded");
  for (DayObservance& observance : day.observances) {
    if (observance.key == owner->key) {
      observance.note = std::move(note);
      return;
    }
  }
  const auto rules = AdventWeekdayNoteRules();
  if (std::none_of(rules.begin(), rules.end(), [&](const AdventWeekdayNoteRule& r) { return r.key == owner->key; })) {
    ThrowUnreadable(record, u"has a note whose owner is not on its day");
  }
  day.seasonNote = SeasonNote{std::string(owner->key), std::move(note)};
}

}  // namespace

ChurchYear LoadBuiltInYear() {
  ChurchYear year;
  year.reserve(std::size(generated::kYear2011Records));
  for (const TextView record : generated::kYear2011Records) {
    ChurchDay& day = year.emplace_back();
    day.date = DateOf(record);
    day.colour = ColourOf(record);
    day.observances = NamedObservances(record);
    PlaceNote(record, day);
  }
  MarkSeasons(year);
  return year;
}

}  // namespace dadarivo::yeardata
