#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "common/text.h"

namespace dadarivo::errors {

// A failure raised inside the program: the number and description that the
// trapping procedure hands to the error reporter.
class ProgramError : public std::exception {
 public:
  ProgramError(std::int32_t number, Text description)
      : number_(number), description_(std::move(description)), what_(ToUtf8(description_)) {}

  std::int32_t number() const noexcept { return number_; }
  const Text& description() const noexcept { return description_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::int32_t number_;
  Text description_;
  std::string what_;
};

}  // namespace dadarivo::errors
