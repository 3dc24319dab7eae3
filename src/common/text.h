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
// kept by FromFileName is written visibly as "\xNN".
std::string ToUtf8(TextView text);
// As ToUtf8, appended to `out` without a text of its own.
void AppendUtf8(std::string& out, TextView text);
Text FromUtf8(std::string_view utf8);

// File names are bytes; most are UTF-8, some are not (a Latin-1 name). A name
// becomes Text losslessly: each byte that is not part of valid UTF-8 becomes
// the lone surrogate U+DC80 + (byte - 0x80), and ToFileName turns it back
// into that byte. Two different names never become the same Text, and the
// Text always leads back to the same file.
Text FromFileName(std::string_view bytes);
std::string ToFileName(TextView name);

// The text without the blanks (spaces) at its start and end: blanks around
// a value, a key or a name carry no meaning.
TextView TrimmedBlanks(TextView text);

// Decimal digits with a leading "-" for negative numbers, no grouping.
Text DecimalText(std::int64_t value);

// The bytes with every one but ASCII letters, digits, "-._~" and those in
// `alsoKept` written as %XX (upper-case hex), as a URI's path takes them.
std::string PercentEncoded(std::string_view bytes, std::string_view alsoKept);

}  // namespace dadarivo
