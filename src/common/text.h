#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dadarivo {

// The program's text: UTF-16 code units. Field positions, note lengths and
// comparisons all count and compare code units, so the text type is the
// code-unit string itself rather than UTF-8.
using Text = std::u16string;
using TextView = std::u16string_view;

// Conversions at the edges (files, terminals, SQLite messages). Malformed
// input never throws: each bad sequence becomes U+FFFD, except that a byte
// kept by fromFileName is written visibly as "\xNN".
std::string toUtf8(TextView text);
// As toUtf8, appended to `out` without a text of its own.
void appendUtf8(std::string& out, TextView text);
Text fromUtf8(std::string_view utf8);

// File names are bytes; most are UTF-8, some are not (a Latin-1 name). A name
// becomes Text losslessly: each byte that is not part of valid UTF-8 becomes
// the lone surrogate U+DC80 + (byte - 0x80), and toFileName turns it back
// into that byte. Two different names never become the same Text, and the
// Text always leads back to the same file.
Text fromFileName(std::string_view bytes);
std::string toFileName(TextView name);

// The text without the blanks (spaces) at its start and end: blanks around
// a value, a key or a name carry no meaning.
TextView trimmedBlanks(TextView text);

// Decimal digits with a leading "-" for negative numbers, no grouping.
Text decimalText(std::int64_t value);

}  // namespace dadarivo
