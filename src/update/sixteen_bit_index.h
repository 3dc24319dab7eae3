#pragma once

#include <cstddef>
#include <cstdint>

#include "errors/error_numbers.h"
#include "errors/program_error.h"

namespace dadarivo::update {

// The year walks keep their index in 16 bits, so a table whose upper bound
// does not fit is refused with an Overflow before any record is touched.
// An empty table has the upper bound -1 and is walked not at all.
inline std::int16_t UpperBound16(std::size_t entryCount) {
  if (entryCount > static_cast<std::size_t>(INT16_MAX) + 1) {
    throw errors::ProgramError(errors::number::kOverflow, u"Overflow");
  }
  return static_cast<std::int16_t>(static_cast<int>(entryCount) - 1);
}

// The next field number of a titles walk; past 32767 is an Overflow.
inline std::int16_t NextFieldNumber(std::int16_t fieldNumber) {
  if (fieldNumber == INT16_MAX) throw errors::ProgramError(errors::number::kOverflow, u"Overflow");
  return static_cast<std::int16_t>(fieldNumber + 1);
}

}  // namespace dadarivo::update
