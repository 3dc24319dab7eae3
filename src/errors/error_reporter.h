#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "common/text.h"
#include "errors/error_state.h"
#include "platform/clock.h"
#include "platform/message_presenter.h"
#include "platform/program_identity.h"

namespace dadarivo::errors {

// The one reporter every trapping procedure calls on failure: it appends a
// record to error.log in the program's directory, shows the report in a
// message box and clears the error. It never throws. Where the program's
// directory cannot be written, the log goes to the user's data folder for the
// program (if the system has one), and failing that the record goes to the
// fallback stream, so no report is lost.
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

  // Where the log of this program lives.
  std::filesystem::path logPath() const;

 private:
  bool appendToLog(const std::filesystem::path& path, const Text& record) const;
  bool appendToUserLog(const Text& record) const;

  const platform::ProgramIdentity& identity_;
  const platform::Clock& clock_;
  platform::MessagePresenter& presenter_;
  std::ostream& fallback_;
};

}  // namespace dadarivo::errors
