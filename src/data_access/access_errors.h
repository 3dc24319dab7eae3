#pragma once

#include "common/text.h"
#include "errors/program_error.h"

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

}  // namespace dadarivo::db::failure
