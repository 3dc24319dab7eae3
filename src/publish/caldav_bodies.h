#pragma once

#include <string>
#include <string_view>

namespace dadarivo::publish {

// The XML bodies of the CalDAV requests (RFC 4791, RFC 4918).

// PROPFIND, Depth 0: the collection's resource type.
std::string ResourceTypeQuery();

// MKCALENDAR: a calendar named `name`, described by `description`, in the
// colour `rgb` ("#800080") as Apple's property names it.
std::string NewCalendarRequest(std::string_view name, std::string_view description, std::string_view rgb);

// REPORT calendar-query, Depth 1: every resource holding a VEVENT, with its
// ETag and its calendar data.
std::string EventsQuery();

// `text` with &, <, > and " written as XML's entities.
std::string XmlEscaped(std::string_view text);

}  // namespace dadarivo::publish
