#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "common/text.h"
#include "yeardata/church_day.h"

namespace dadarivo::ical {

// The calendar colour (a CSS colour name, as calendar programs read COLOR)
// of a liturgical colour.
std::string CssColourOf(yeardata::Colour colour);

// "20110313": the date as iCalendar writes it.
std::string BasicDate(std::chrono::year_month_day date);

// UIDs of the events of one day, one for each title in order. They depend
// only on the date and the titles, so a later export of the same year names
// the same events the same way and a calendar updates them instead of adding
// copies: "20110313-1st-sunday-in-lent@dadarivo11.feastbook-desktop-calendar".
// Two titles of a day that read alike get "-2", "-3" after the first.
std::vector<std::string> EventUids(std::chrono::year_month_day date, const std::vector<Text>& titles);

}  // namespace dadarivo::ical
