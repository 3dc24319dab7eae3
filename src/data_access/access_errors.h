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
Text AsSentence(const Text& text);

}  // namespace dadarivo::db

// The errors the data-access layer raises itself, with their fixed texts.
namespace dadarivo::db::failure {

errors::ProgramError ObjectClosed();
errors::ProgramError ObjectOpen();
errors::ProgramError NoCurrentRecord();
errors::ProgramError ItemNotFound();
errors::ProgramError ConnectionUnusable();
errors::ProgramError NoTransaction();
errors::ProgramError DataTypeMismatch();
errors::ProgramError SyntaxError(TextView detail);
errors::ProgramError DriverError(Text description);
// An INSERT that the database skipped without an error (a conflict clause or
// a trigger of the file told it to).
errors::ProgramError RowNotInserted(TextView table);

}  // namespace dadarivo::db::failure
