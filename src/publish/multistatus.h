#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dadarivo::publish {

// One DAV:response of a multistatus answer (RFC 4918), with the properties
// the program asks for, taken from the propstat that found them (2xx).
struct DavResource {
  std::string href;         // as the server wrote it, an absolute path or URL
  int status = 0;           // the response's own DAV:status (404 for a missing href), 0 when it has none
  bool isCalendar = false;  // DAV:resourcetype holds CALDAV:calendar
  std::optional<std::string> etag;
  std::optional<std::string> calendarData;
};

// An answer that is not a well-formed DAV:multistatus; what() says why.
class MalformedAnswer : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The responses of a multistatus answer, in its order. Throws
// MalformedAnswer for what is not XML, not a DAV:multistatus, or a response
// without an href. No entity is expanded and nothing is fetched.
std::vector<DavResource> ParseMultistatus(std::string_view xml);

}  // namespace dadarivo::publish
