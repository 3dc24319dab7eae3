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
  // Where the error log goes when the program's directory cannot be
  // written (a program folder under "Program Files" usually cannot); empty
  // when there is no such place.
  virtual std::filesystem::path userDataDirectory() const { return {}; }
};

// The identity of this very process: the product name of its version
// resource on Windows (compiled in elsewhere), the executable's name and
// folder as the operating system reports them, and on Windows the user's
// local application data folder for the product.
class RunningProgramIdentity final : public ProgramIdentity {
 public:
  Text productName() const override;
  Text executableName() const override;
  std::filesystem::path applicationDirectory() const override;
  std::filesystem::path userDataDirectory() const override;
};

}  // namespace dadarivo::platform
