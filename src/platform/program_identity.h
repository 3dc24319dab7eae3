#pragma once

#include <filesystem>

#include "common/text.h"

namespace dadarivo::platform {

// Who the running program is, read afresh whenever a report needs it.
class ProgramIdentity {
 public:
  virtual ~ProgramIdentity() = default;
  // The product name of the program's version information.
  virtual Text productName() const = 0;
  // The running program's file name without directory and extension.
  virtual Text executableName() const = 0;
  // The directory holding the running program.
  virtual std::filesystem::path applicationDirectory() const = 0;
};

// The identity of this very process: the product name compiled in, the
// executable's name and folder as the operating system reports them.
class RunningProgramIdentity final : public ProgramIdentity {
 public:
  Text productName() const override;
  Text executableName() const override;
  std::filesystem::path applicationDirectory() const override;
};

}  // namespace dadarivo::platform
