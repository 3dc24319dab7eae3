#include "errors/error_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "errors/error_numbers.h"
#include "errors/program_error.h"

namespace dadarivo::errors {
namespace {

ErrorState captureFrom(const std::function<void()>& fail, std::int32_t line) {
  try {
    fail();
  } catch (...) {
    return CaptureCurrentError(line);
  }
  return {};
}

TEST(CaptureCurrentError, MapsEachKindOfFailureToItsNumber) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::int32_t number;
    Text description;
  };
  const Case cases[] = {
      {"program error", [] { throw ProgramError(number::kDriverError, u"Could not find file 'x'."); },
       number::kDriverError, u"Could not find file 'x'."},
      {"out of memory", [] { throw std::bad_alloc(); }, number::kOutOfMemory, u"Out of memory"},
      {"index", [] { throw std::out_of_range("vector"); }, number::kSubscriptOutOfRange,
       u"Subscript out of range"},
      {"overflow", [] { throw std::overflow_error("x"); }, number::kOverflow, u"Overflow"},
      {"other", [] { throw std::runtime_error("boom"); }, number::kInternalError, u"Internal error: boom"},
      {"not an exception", [] { throw 42; }, number::kInternalError, u"Internal error"},
  };
  for (const auto& c : cases) {
    const ErrorState state = captureFrom(c.fail, 130);
    EXPECT_EQ(state.number, c.number) << c.name;
    EXPECT_EQ(state.description, c.description) << c.name;
    EXPECT_EQ(state.line, 130) << c.name;
  }
}

}  // namespace
}  // namespace dadarivo::errors
