#include "yeardata/generated_year.h"

#include <chrono>
#include <map>
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "yeardata/built_in_year.h"
#include "yeardata/church_seasons.h"
#include "yeardata/civil_days.h"
#include "yeardata/liturgical_colours.h"
#include "yeardata/observance_rules.h"
#include "yeardata/supported_years.h"
#include "yeardata/year_notes.h"

namespace dadarivo::yeardata {
namespace {

// The notes of the built-in year by the key of their owner.
std::map<std::string, Text, std::less<>> NotesByKey() {
  std::map<std::string, Text, std::less<>> notes;
  for (const ChurchDay& day : LoadBuiltInYear()) {
    if (day.seasonNote) notes.emplace(day.seasonNote->key, day.seasonNote->text);
    for (const DayObservance& observance : day.observances) {
      if (!observance.note.empty()) notes.emplace(observance.key, observance.note);
    }
  }
  return notes;
}

}  // namespace

ChurchYear GenerateChurchYear(int year) {
  if (!IsSupportedYear(year)) {
    const std::string range = std::to_string(kFirstSupportedYear) + " to " + std::to_string(kLastSupportedYear);
    throw errors::ProgramError(errors::number::kInvalidProcedureCall,
                               FromUtf8("The year " + std::to_string(year) + " is outside " + range + "."));
  }
  const YearAnchors anchors = AnchorsOf(year);
  const CivilDay first = MakeDay(year, 1, 1);
  const CivilDay last = MakeDay(year, 12, 31);

  ChurchYear days;
  days.reserve(static_cast<std::size_t>((last - first).count()) + 1);
  for (CivilDay day = first; day <= last; day += std::chrono::days{1}) {
    ChurchDay& added = days.emplace_back();
    added.date = std::chrono::year_month_day{day};
    added.colour = LiturgicalColour(anchors, day);
  }
  const auto dayAt = [&](CivilDay day) -> ChurchDay& {
    return days.at(static_cast<std::size_t>((day - first).count()));
  };

  const std::map<std::string, Text, std::less<>> notes = NotesByKey();
  const auto noteOf = [&](std::string_view key) {
    const auto found = notes.find(key);
    return found == notes.end() ? Text() : found->second;
  };
  for (const Observance& observance : ObservancesOf(anchors)) {
    dayAt(observance.day)
        .observances.push_back({Text(observance.name), std::string(observance.key), noteOf(observance.key)});
  }
  for (const AdventWeekdayNoteRule& rule : AdventWeekdayNoteRules()) {
    dayAt(anchors.adventSunday + std::chrono::days{rule.daysAfterAdventSunday}).seasonNote =
        SeasonNote{std::string(rule.key), noteOf(rule.key)};
  }
  MarkSeasons(days);
  return days;
}

}  // namespace dadarivo::yeardata
