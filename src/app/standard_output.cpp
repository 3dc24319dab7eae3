#include "app/standard_output.h"

#include "errors/trap.h"

namespace dadarivo::app {

bool OutputWritten(std::ostream& out, errors::ErrorReporter& reporter, const Text& procedure) {
  return errors::Trap(reporter, procedure, [&] { FlushOrThrow(out); });
}

}  // namespace dadarivo::app
