#pragma once

#include <string>

namespace dadarivo::testing {

// Checks the physical lines of an iCalendar text (RFC 5545, 3.1): each ends
// in CR LF and holds no other CR or LF, is at most 75 octets, is whole UTF-8
// on its own (folding never splits a character), and is not empty; a
// continuation line holds more than its leading blank, so no line is blank
// once unfolded. Returns the number of lines.
int ExpectWellFormedLines(const std::string& text);

}  // namespace dadarivo::testing
