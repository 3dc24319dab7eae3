#pragma once

#include <cstdint>

#include "common/text.h"

namespace dadarivo::yeardata {

// Delimited fields, counted in UTF-16 code units and matched exactly
// (binary, case-sensitive). Occurrences of the delimiter are found left to
// right without overlap, so a text with m occurrences has m+1 fields, any of
// which may be empty, and no field contains the delimiter.
//
// - A field that does not exist, and every field of the empty text, is the
//   empty text, never an error.
// - Field numbers 0 and below mean field 1.
// - A field number of -32768 throws errors::ProgramError (Overflow): the
//   16-bit "number minus one" that counts the delimiters to skip has no room
//   for it. This is checked before anything else, so it throws for every
//   text and delimiter.
// - An empty delimiter never matches: the whole text is field 1 (and field 0
//   and below) and every other field is empty.

// Field `fieldNumber` (1-based) of `text` split on `delimiter`.
Text GetField(TextView text, TextView delimiter, std::int16_t fieldNumber);

// Fields `first` to `last` (0 means the same as first); first > last gives
// the empty text without looking at the fields.
//
// A range of more than one field yields the fields first..last joined by the
// delimiter, which is the stretch of the text from the start of field `first`
// to the end of field `last`. The join stops at the text's last field, so no
// delimiters are made up for missing fields and a last of 32767 costs no more
// than the text has fields. Numbers 0 and below count as 1 here too (-3..2
// is fields 1..2). With an empty delimiter a range starting at field 1 (or
// below) is the whole text and any other range is empty.
Text GetFieldRange(TextView text, TextView delimiter, std::int16_t first, std::int16_t last = 0);

}  // namespace dadarivo::yeardata
