#pragma once

#include <cstdint>

#include "common/text.h"

namespace dadarivo::errors {

// The error being reported: set by the failing operation's trap, read by the
// reporter and cleared by it.
struct ErrorState {
  std::int32_t number = 0;
  Text description;
  // Statement number at which the failure happened; 0 where procedures do
  // not number their statements.
  std::int32_t line = 0;

  void clear() {
    number = 0;
    description.clear();
  }
};

// Builds the error state for the exception being handled right now. Call
// only from inside a catch block. Program errors keep their number; standard
// exceptions map to the nearest run-time error (out of memory, subscript out
// of range, overflow); anything else is an internal error.
ErrorState CaptureCurrentError(std::int32_t line);

}  // namespace dadarivo::errors
