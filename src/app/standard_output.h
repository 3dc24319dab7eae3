#pragma once

#include <iosfwd>

#include "common/text.h"
#include "errors/error_reporter.h"

namespace dadarivo::app {

// Run first in main. A standard descriptor the program was started without
// is opened on the null device, so no file the program opens later takes its
// number and receives its text; a missing standard output also leaves
// std::cout failed, so what is written to it counts as not written.
void GuardStandardStreams();

// Flushes `out` and throws errors::ProgramError when what was written to it
// did not reach its destination (standard output closed or full).
void FlushOrThrow(std::ostream& out);

// FlushOrThrow, its failure reported under `procedure`. True when written.
bool OutputWritten(std::ostream& out, errors::ErrorReporter& reporter, const Text& procedure);

}  // namespace dadarivo::app
