#pragma once

#include <iosfwd>
#include <string_view>

namespace dadarivo::platform {

// Run first in main. A standard descriptor the program was started without
// is opened on the null device, so no file the program opens later takes its
// number and receives its text; a missing standard output also leaves
// std::cout failed, so what is written to it counts as not written. A pipe
// whose reader has gone makes a write fail (reported) instead of killing the
// program. (The Windows program attaches to its parent's console instead.)
void GuardStandardStreams();

// Flushes `out` and throws errors::ProgramError when what was written to it
// did not reach its destination (standard output closed or full, or a pipe
// nobody reads any more).
void FlushOrThrow(std::ostream& out);

// Writes `bytes` to `out` and flushes it, as FlushOrThrow.
void WriteAndFlush(std::ostream& out, std::string_view bytes);

}  // namespace dadarivo::platform
