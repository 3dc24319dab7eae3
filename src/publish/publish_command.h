#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line.h"
#include "errors/error_reporter.h"
#include "publish/credentials.h"

namespace dadarivo::publish {

struct PublishSummary {
  int added = 0;
  int updated = 0;
  int alreadyRight = 0;
  int removed = 0;
  int inConflict = 0;
};

// "72 events added, 0 events updated, 0 events already right, 0 events
// removed, 0 events in conflict." and, when errors were reported on the
// way, "; 1 error reported." in place of the closing point.
std::string PublishSummaryLine(const PublishSummary& summary, int reportedErrors);

// --publish: writes the church years of `commandLine` into its calendar
// collection, as the parish keeps them, asking `prompt` for a password when
// it needs one, then the summary line on `out`. Every failure is reported
// through `reporter`: a conflict or an event the server refused and the
// run goes on; one that stops it (the calendar cannot be reached, read,
// made or logged into; the server gone on the way) and the run ends.
// Returns the exit status.
int RunPublishCommand(const app::CommandLine& commandLine, PasswordPrompt& prompt, errors::ErrorReporter& reporter,
                      std::ostream& out);

}  // namespace dadarivo::publish
