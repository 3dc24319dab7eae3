#pragma once

#include "common/text.h"
#include "errors/program_error.h"

#include <vector>

namespace dadarivo::db {

// A failure an engine explains with several records (a driver's
// diagnostics): it is thrown as the first, and each record goes to the
// connection's errors collection as an error of its own.
class DiagnosedFailure : public errors::ProgramError {
 public:
  DiagnosedFailure(errors::ProgramError summary, std::vector<errors::ProgramError> records)
      : errors::ProgramError(std::move(summary)), records_(std::move(records)) {}
  const std::vector<errors::ProgramError>& records() const { return records_; }

 private:
  std::vector<errors::ProgramError> records_;
};

// `text` ending as a sentence, so that another may follow it.
Text asSentence(const Text& text);

}  // namespace dadarivo::db

// The errors the data-access layer raises itself, with their fixed texts.
namespace dadarivo::db::failure {

errors::ProgramError objectClosed();
errors::ProgramError objectOpen();
errors::ProgramError noCurrentRecord();
errors::ProgramError itemNotFound();
errors::ProgramError connectionUnusable();
errors::ProgramError noTransaction();
errors::ProgramError dataTypeMismatch();
errors::ProgramError syntaxError(TextView detail);
errors::ProgramError driverError(Text description);
// An INSERT that the database skipped without an error (a conflict clause or
// a trigger of the file told it to).
errors::ProgramError rowNotInserted(TextView table);

}  // namespace dadarivo::db::failure
