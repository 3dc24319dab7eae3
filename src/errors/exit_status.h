#pragma once

// The program's exit statuses, the same for the console commands and the
// window.
namespace dadarivo::errors {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsageError = 2;
// The run completed, but errors were reported (and passed over) on the way.
inline constexpr int kExitCompletedWithErrors = 3;

// The exit status of work that completed: kExitSuccess, or
// kExitCompletedWithErrors when errors were reported on the way.
inline int CompletedExitStatus(int reportedErrors) {
  return reportedErrors > 0 ? kExitCompletedWithErrors : kExitSuccess;
}

}  // namespace dadarivo::errors
