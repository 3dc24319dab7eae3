#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "common/text.h"
#include "errors/error_reporter.h"
#include "update/calendar_update.h"

namespace dadarivo::app {

// "365 days inserted, 0 days updated, 72 events added, 0 events already present."
std::string SummaryLine(const update::UpdateSummary& summary);

// The update run on `databaseFile`, reached through `driver` (the Access
// driver when empty), its texts and then the summary on `out`. Returns the
// exit status: kExitSuccess when the run completed.
int RunUpdateCommand(const Text& databaseFile, errors::ErrorReporter& reporter, std::ostream& out,
                     const Text& driver = Text());

// Creates an empty calendar database; an existing file is refused and
// reported. Returns the exit status.
int RunCreateDatabaseCommand(const std::filesystem::path& file, errors::ErrorReporter& reporter);

}  // namespace dadarivo::app
