#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

#include "common/text.h"
#include "errors/error_state.h"
#include "platform/clock.h"
#include "platform/message_presenter.h"
#include "platform/program_identity.h"

namespace dadarivo::errors {

// The one reporter every trapping procedure calls on failure: it appends a
// record to error.log, shows the report in a message box and clears the error.
// The log is the one in the program's directory when that can be written,
// else the one in the user's state folder, so an installed program's reports
// land where the user can find them. It never throws; where neither log can
// be written, the record goes to the fallback stream so no report is lost.
class ErrorReporter {
 public:
  ErrorReporter(const platform::ProgramIdentity& identity, const platform::Clock& clock,
                platform::MessagePresenter& presenter, std::ostream& fallback);

  // Compose, log (writeLog), show (unless quiet), clear, in that order.
  void ReportError(ErrorState& error, const Text& procedureName, bool writeLog, const Text& extraText,
                   bool quiet) noexcept;

  // For a catch block: reports the exception being handled under
  // procedureName with the given statement number, logged and shown.
  void reportCurrentError(const Text& procedureName, std::int32_t line = 0) noexcept;

  // How many failures have been reported so far: a run that completed
  // with more of them than it started with had errors on the way.
  int reportCount() const { return reportCount_; }

  // The logs a record may go to, in the order they are tried.
  std::vector<std::filesystem::path> logPlaces() const;

 private:
  // Appends to the first log that takes the record; false when none did.
  bool appendToFirstWritableLog(const Text& record) const;

  const platform::ProgramIdentity& identity_;
  const platform::Clock& clock_;
  platform::MessagePresenter& presenter_;
  std::ostream& fallback_;
  int reportCount_ = 0;
};

}  // namespace dadarivo::errors
