#pragma once

#include <string>
#include <string_view>

#include "ical/calendar_events.h"

namespace dadarivo::publish {

// One event of the church year as the program publishes it: a calendar
// resource holding one VEVENT, written as the iCalendar export writes it,
// with the year whose rules made it and the digest of its content.
struct OwnEvent {
  std::string uid;
  int year = 0;
  std::string title;
  std::string body;    // the whole VCALENDAR
  std::string digest;  // ContentDigest of its NormalizedEvent, also in the body
};

OwnEvent MakeOwnEvent(const ical::CalendarEvent& event, int year);

// Whether a UID is one the program makes: only such events are ever written
// or removed.
bool IsOwnUid(std::string_view uid);

// The resource's name in its collection: the UID as one path segment
// (percent-encoded, '@' kept) and ".ics".
std::string ResourceName(std::string_view uid);

}  // namespace dadarivo::publish
