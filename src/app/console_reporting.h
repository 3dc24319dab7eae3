#pragma once

#include <iostream>

#include "errors/error_reporter.h"
#include "platform/clock.h"
#include "platform/message_presenter.h"
#include "platform/program_identity.h"

namespace dadarivo::app {

// Without the window, failures are logged as always and their report goes to
// standard error instead of a message box.
struct ConsoleReporting {
  platform::RunningProgramIdentity identity;
  platform::SystemClock clock;
  platform::StandardErrorPresenter standardError;
  errors::ErrorReporter reporter{identity, clock, standardError, std::cerr};

  // Every report of a console command goes through the one reporter, so its
  // count tells whether a run that completed had errors on the way.
  int reportedErrors() const { return reporter.reportCount(); }
};

}  // namespace dadarivo::app
