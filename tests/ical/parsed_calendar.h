#pragma once

#include <map>
#include <string>
#include <vector>

namespace dadarivo::testing {

// One VEVENT as libical reads it back from the text.
struct ParsedEvent {
  std::string uid;
  std::string start;  // "2011-03-13"
  std::string end;
  bool allDay = false;  // both DTSTART and DTEND are dates
  std::string summary;
  std::string wholeDescription;  // as written
  std::string description;       // the note, without the colour's line
  std::string describedColour;   // "Purple" from the description's last line "Liturgical colour: Purple"
  std::string colour;
  std::string category;
  bool transparent = false;
  std::string stamp;  // "20110101T000000Z"
  // Every other property by name, values as written ("CLASS" -> "PUBLIC").
  std::map<std::string, std::string> properties;
};

struct ParsedCalendar {
  bool parsed = false;
  // Calendar properties by name ("VERSION", "X-WR-CALNAME", ...), values as written.
  std::map<std::string, std::string> properties;
  // Parameters of REFRESH-INTERVAL ("VALUE=DURATION").
  std::string refreshParameters;
  std::vector<ParsedEvent> events;
};

// Parses an iCalendar text with libical.
ParsedCalendar ParseCalendar(const std::string& text);

}  // namespace dadarivo::testing
