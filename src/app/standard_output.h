#pragma once

#include <iosfwd>

#include "common/text.h"
#include "errors/error_reporter.h"
#include "platform/standard_streams.h"

namespace dadarivo::app {

using platform::FlushOrThrow;
using platform::GuardStandardStreams;

// FlushOrThrow, its failure reported under `procedure`. True when written.
bool OutputWritten(std::ostream& out, errors::ErrorReporter& reporter, const Text& procedure);

}  // namespace dadarivo::app
