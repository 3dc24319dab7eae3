#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "errors/program_error.h"

namespace dadarivo::testing {

// The error that `action` throws; a test failure when it throws none.
template <typename Action>
errors::ProgramError errorOf(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const errors::ProgramError& error) {
    return error;
  }
  ADD_FAILURE() << "no error was thrown";
  return errors::ProgramError(0, u"");
}

}  // namespace dadarivo::testing
