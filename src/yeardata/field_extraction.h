#pragma once

#include <cstdint>

#include "common/text.h"

namespace dadarivo::yeardata {

// Field `fieldNumber` (1-based) of `text` split on `delimiter`, matched as
// exact UTF-16 code units. A field that does not exist is the empty text.
// Throws errors::ProgramError (Overflow) for a field number of -32768.
Text GetField(TextView text, TextView delimiter, std::int16_t fieldNumber);

// Fields `first` to `last` (0 means the same as first); first > last gives
// the empty text.
Text GetFieldRange(TextView text, TextView delimiter, std::int16_t first, std::int16_t last = 0);

}  // namespace dadarivo::yeardata
