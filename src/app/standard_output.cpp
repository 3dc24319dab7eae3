#include "app/standard_output.h"

#include <iostream>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "errors/trap.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dadarivo::app {

void GuardStandardStreams() {
#ifndef _WIN32
  for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) != -1) continue;
    const int nullDevice = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (nullDevice != -1 && nullDevice != descriptor) {
      dup2(nullDevice, descriptor);
      close(nullDevice);
    }
    if (descriptor == STDOUT_FILENO) std::cout.setstate(std::ios::badbit);
    if (descriptor == STDERR_FILENO) std::cerr.setstate(std::ios::badbit);
  }
#endif
}

void FlushOrThrow(std::ostream& out) {
  out.flush();
  if (!out) {
    throw errors::ProgramError(errors::number::kDeviceIoError,
                               u"Device I/O error: the program's output could not be written. Standard output is "
                               u"closed or full.");
  }
}

bool OutputWritten(std::ostream& out, errors::ErrorReporter& reporter, const Text& procedure) {
  return errors::Trap(reporter, procedure, [&] { FlushOrThrow(out); });
}

}  // namespace dadarivo::app
