#include "publish/caldav_bodies.h"

namespace dadarivo::publish {

std::string ResourceTypeQuery() {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<D:propfind xmlns:D="DAV:">
  <D:prop><D:resourcetype/></D:prop>
</D:propfind>
)";
}

std::string NewCalendarRequest(std::string_view name, std::string_view description, std::string_view rgb) {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav" xmlns:A="http://apple.com/ns/ical/">
  <D:set>
    <D:prop>
      <D:displayname>)" +
         XmlEscaped(name) + R"(</D:displayname>
      <C:calendar-description>)" +
         XmlEscaped(description) + R"(</C:calendar-description>
      <A:calendar-color>)" +
         XmlEscaped(rgb) + R"(</A:calendar-color>
    </D:prop>
  </D:set>
</C:mkcalendar>
)";
}

std::string EventsQuery() {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<C:calendar-query xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
  <D:prop><D:getetag/><C:calendar-data/></D:prop>
  <C:filter>
    <C:comp-filter name="VCALENDAR"><C:comp-filter name="VEVENT"/></C:comp-filter>
  </C:filter>
</C:calendar-query>
)";
}

std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace dadarivo::publish
