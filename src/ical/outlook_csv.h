#pragma once

#include <string>
#include <vector>

#include "ical/calendar_events.h"

namespace dadarivo::ical {

// The events as a CSV file that Outlook's "Import from another program or
// file" reads with its own calendar columns, mapped without asking: the
// header Outlook writes when it exports a calendar, one row per event, each
// an all-day day shown as free. Dates are M/D/YYYY and times "12:00:00 AM",
// as Outlook's English export writes them. UTF-8 with a byte order mark,
// which tells Outlook and Excel the encoding; CR LF line ends; a field is
// quoted when it holds a comma, quote or line break (its quotes doubled).
std::string EventsAsOutlookCsv(const std::vector<CalendarEvent>& events);

}  // namespace dadarivo::ical
