#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <string>

#include "platform/posix_descriptor.h"
#include "publish/credentials.h"

namespace dadarivo::publish {
namespace {

// What a signal that ends the program at the prompt restores first, so a
// Ctrl-C never leaves the user's terminal without echo.
int gTerminal = -1;
termios gBefore{};

extern "C" void RestoreEchoAndStop(int signalNumber) {
  tcsetattr(gTerminal, TCSANOW, &gBefore);
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

// The terminal's echo turned off for as long as it lives. Off before the
// prompt is shown and with nothing typed thrown away (TCSANOW), so what the
// user types at once is neither echoed nor lost.
class EchoOff {
 public:
  explicit EchoOff(int terminal) : terminal_(terminal) {
    if (tcgetattr(terminal_, &before_) != 0) return;
    termios quiet = before_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    gTerminal = terminal_;
    gBefore = before_;
    for (std::size_t i = 0; i < kStoppingSignals.size(); ++i) {
      previous_[i] = std::signal(kStoppingSignals[i], RestoreEchoAndStop);
    }
    active_ = tcsetattr(terminal_, TCSANOW, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) tcsetattr(terminal_, TCSANOW, &before_);
    for (std::size_t i = 0; i < kStoppingSignals.size(); ++i) std::signal(kStoppingSignals[i], previous_[i]);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;
  bool active() const { return active_; }

 private:
  static constexpr std::array kStoppingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

  int terminal_;
  termios before_{};
  bool active_ = false;
  std::array<void (*)(int), kStoppingSignals.size()> previous_{};
};

bool WriteAll(int descriptor, const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = write(descriptor, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> TerminalPasswordPrompt::askPassword(const std::string& prompt) {
  if (isatty(STDIN_FILENO) != 1) return std::nullopt;
  // The prompt goes to the terminal itself, not to standard error, which a
  // script may have sent to a file.
  const platform::Descriptor terminal(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!terminal.valid()) return std::nullopt;
  const EchoOff echoOff(terminal.get());
  if (!echoOff.active() || !WriteAll(terminal.get(), prompt)) return std::nullopt;
  std::string password;
  for (char c = 0;;) {
    const ssize_t n = read(terminal.get(), &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1 || c == '\n') break;
    password += c;
  }
  return password;
}

}  // namespace dadarivo::publish
