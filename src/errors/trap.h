#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "common/text.h"
#include "errors/error_reporter.h"

namespace dadarivo::errors {

// The number of the statement a procedure is running, for its report; the
// procedures that number their statements set it as they go.
using StatementNumber = std::int32_t;

// The one way a procedure traps its failures: runs `body`, and when it
// throws, reports the failure once under `procedure` and returns false.
// A body may take a StatementNumber& to number its statements (the report
// carries the number it held at the failure; 0 otherwise) and may return
// false itself, a failure it has reported already.
template <typename Body>
bool Trap(ErrorReporter& reporter, const Text& procedure, Body&& body) noexcept {
  StatementNumber line = 0;
  try {
    if constexpr (std::is_invocable_v<Body&, StatementNumber&>) {
      using Result = std::invoke_result_t<Body&, StatementNumber&>;
      if constexpr (std::is_void_v<Result>) {
        body(line);
        return true;
      } else {
        return static_cast<bool>(body(line));
      }
    } else {
      using Result = std::invoke_result_t<Body&>;
      if constexpr (std::is_void_v<Result>) {
        body();
        return true;
      } else {
        return static_cast<bool>(body());
      }
    }
  } catch (...) {
    reporter.reportCurrentError(procedure, line);
    return false;
  }
}

}  // namespace dadarivo::errors
