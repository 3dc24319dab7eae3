#include "ical/calendar_events.h"

#include <cstddef>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "ical/event_identity.h"
#include "yeardata/year_selection.h"

namespace dadarivo::ical {
namespace {

// Clients that show neither COLOR nor CATEGORIES (most web calendars) still
// show the description, so the colour is written there too, on a line of its own.
std::string DescriptionOf(const Text& note, yeardata::Colour colour) {
  std::string description = ToUtf8(note);
  if (!description.empty()) description += "\n\n";
  return description + "Liturgical colour: " + ToUtf8(yeardata::ColourWord(colour));
}

void AddDay(std::vector<CalendarEvent>& events, const yeardata::ChurchDay& day) {
  if (!day.date.ok()) {
    throw errors::ProgramError(errors::number::kTypeMismatch,
                               u"Type mismatch: " + FromUtf8(BasicDate(day.date)) + u" is not a day of the calendar");
  }
  std::vector<Text> titles;
  std::vector<std::string> keys;
  std::vector<Text> notes;
  for (const yeardata::DayObservance& observance : day.observances) {
    titles.push_back(observance.name);
    keys.push_back(observance.key);
    notes.push_back(observance.note);
  }
  if (day.seasonNote) {
    if (titles.empty()) {
      titles.emplace_back(yeardata::SeasonName(day.season));
      keys.push_back(day.seasonNote->key);
      notes.emplace_back();
    }
    notes.front() = notes.front().empty() ? day.seasonNote->text : day.seasonNote->text + u' ' + notes.front();
  }
  const std::vector<std::string> uids = EventUids(day.date, keys);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    events.push_back({day.date, uids[i], ToUtf8(titles[i]), DescriptionOf(notes[i], day.colour), day.colour});
  }
}

}  // namespace

std::vector<CalendarEvent> CalendarEventsOf(const yeardata::ChurchYear& days) {
  std::vector<CalendarEvent> events;
  for (const yeardata::ChurchDay& day : days) AddDay(events, day);
  return events;
}

std::vector<CalendarEvent> CalendarEventsOfYears(int first, int last, const yeardata::ParishOptions& parish) {
  std::vector<CalendarEvent> events;
  for (int year = first; year <= last; ++year) {
    std::vector<CalendarEvent> yearEvents = CalendarEventsOf(yeardata::ChurchYearFor(year, parish));
    events.insert(events.end(), yearEvents.begin(), yearEvents.end());
  }
  return events;
}

std::string CalendarName(int first, int last) {
  if (first == last) return "Church year " + std::to_string(first);
  return "Church years " + std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace dadarivo::ical
