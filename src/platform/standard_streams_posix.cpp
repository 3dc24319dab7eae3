#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>

#include "platform/standard_streams.h"

namespace dadarivo::platform {

void GuardStandardStreams() {
  for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(descriptor, F_GETFD) != -1) continue;
    const int nullDevice = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (nullDevice != -1 && nullDevice != descriptor) {
      ::dup2(nullDevice, descriptor);
      ::close(nullDevice);
    }
    if (descriptor == STDOUT_FILENO) std::cout.setstate(std::ios::badbit);
    if (descriptor == STDERR_FILENO) std::cerr.setstate(std::ios::badbit);
  }
  // A write to a pipe nobody reads then fails with EPIPE, and is reported.
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace dadarivo::platform
