#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "yeardata/church_day.h"
#include "yeardata/parish_options.h"

namespace dadarivo::ical {

// One all-day event of the exported calendar, as every export format
// writes it: the iCalendar file and Outlook's CSV list the same events.
struct CalendarEvent {
  std::chrono::year_month_day date;
  std::string uid;          // from the day and the rule's key, never the title
  std::string title;        // UTF-8
  std::string description;  // the note it owns, then its liturgical colour
  yeardata::Colour colour = yeardata::Colour::Green;
};

// The events of the given days in day order: one per observance with the
// note it owns; a day's season note goes to its first event, or, on a day
// without observances, to an event titled by the day's season. Days with
// neither are left out.
//
// Throws errors::ProgramError for a date that is not a day of the calendar.
std::vector<CalendarEvent> CalendarEventsOf(const yeardata::ChurchYear& days);

// The events of the church years `first` to `last`, each year's events as
// CalendarEventsOf gives them. Throws errors::ProgramError as ChurchYearFor does.
std::vector<CalendarEvent> CalendarEventsOfYears(int first, int last, const yeardata::ParishOptions& parish = {});

// "Church year 2011", "Church years 2027-2029".
std::string CalendarName(int first, int last);

}  // namespace dadarivo::ical
