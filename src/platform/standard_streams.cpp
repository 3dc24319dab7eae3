#include "platform/standard_streams.h"

#include <ostream>

#include "errors/error_numbers.h"
#include "errors/program_error.h"

namespace dadarivo::platform {

void FlushOrThrow(std::ostream& out) {
  out.flush();
  if (!out) {
    throw errors::ProgramError(errors::number::kDeviceIoError,
                               u"Device I/O error: the program's output could not be written. Standard output is "
                               u"closed or full, or the program reading it stopped reading.");
  }
}

void WriteAndFlush(std::ostream& out, std::string_view bytes) {
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FlushOrThrow(out);
}

}  // namespace dadarivo::platform
