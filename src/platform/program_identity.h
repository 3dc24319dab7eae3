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
  // The user's own folder for this program's state, where the error log goes
  // when the program's directory cannot be written; empty when there is none.
  virtual std::filesystem::path userStateDirectory() const { return {}; }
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
  std::filesystem::path userStateDirectory() const override;
};

// The per-user state folder of the product named `productName`, as this
// system places it: on Windows in the local application data folder, elsewhere
// in $XDG_STATE_HOME (~/.local/state when unset). Empty when the environment
// names no such place.
std::filesystem::path UserStateDirectory(const Text& productName);

// The per-user configuration folder of the product named `productName`: on
// Windows in the roaming application data folder (%APPDATA%), elsewhere in
// $XDG_CONFIG_HOME (~/.config when unset). Empty when the environment names
// no such place.
std::filesystem::path UserConfigDirectory(const Text& productName);

}  // namespace dadarivo::platform
