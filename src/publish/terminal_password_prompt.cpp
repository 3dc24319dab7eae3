#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "publish/credentials.h"

namespace dadarivo::publish {
namespace {

// The terminal's echo turned off for as long as it lives.
class EchoOff {
 public:
  explicit EchoOff(int descriptor) : descriptor_(descriptor) {
    if (tcgetattr(descriptor_, &before_) != 0) return;
    termios quiet = before_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    active_ = tcsetattr(descriptor_, TCSAFLUSH, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) tcsetattr(descriptor_, TCSAFLUSH, &before_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;
  bool active() const { return active_; }

 private:
  int descriptor_;
  termios before_{};
  bool active_ = false;
};

}  // namespace

std::optional<std::string> TerminalPasswordPrompt::askPassword(const std::string& prompt) {
  if (isatty(STDIN_FILENO) != 1) return std::nullopt;
  std::cerr << prompt << std::flush;
  const EchoOff echoOff(STDIN_FILENO);
  if (!echoOff.active()) return std::nullopt;
  std::string password;
  char c = 0;
  while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n') password += c;
  return password;
}

}  // namespace dadarivo::publish
