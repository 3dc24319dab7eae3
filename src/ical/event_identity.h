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

// UIDs of the events of one day, one for each rule key in order. They depend
// only on the date and the keys of the rules that placed the events, never on
// a title: a later export, of one year or of several, names the same events
// the same way even when a title is corrected, and a calendar updates them
// instead of adding copies: "20110313-lent-1@dadarivo11.feastbook-desktop-calendar".
// A key met twice on a day gets "-2", "-3" after the first; an empty key is "event".
std::vector<std::string> EventUids(std::chrono::year_month_day date, const std::vector<std::string>& keys);

// "@dadarivo11.feastbook-desktop-calendar": how every UID EventUids makes ends.
std::string UidSuffix();

}  // namespace dadarivo::ical
