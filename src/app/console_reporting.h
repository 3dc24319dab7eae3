#pragma once

#include <iostream>

#include "errors/error_reporter.h"
#include "platform/clock.h"
#include "platform/message_presenter.h"
#include "platform/program_identity.h"

namespace dadarivo::app {

// Passes every report on and counts it. Every report of a console command
// goes through the one error reporter and is shown once, so the count tells
// whether a run that completed had errors on the way.
class CountingPresenter final : public platform::MessagePresenter {
 public:
  explicit CountingPresenter(platform::MessagePresenter& shownBy) : shownBy_(shownBy) {}

  void showInformation(const Text& title, const Text& text) override {
    ++count_;
    shownBy_.showInformation(title, text);
  }

  int count() const { return count_; }

 private:
  platform::MessagePresenter& shownBy_;
  int count_ = 0;
};

// Without the window, failures are logged as always and their report goes to
// standard error instead of a message box.
struct ConsoleReporting {
  platform::RunningProgramIdentity identity;
  platform::SystemClock clock;
  platform::StandardErrorPresenter standardError;
  CountingPresenter presenter{standardError};
  errors::ErrorReporter reporter{identity, clock, presenter, std::cerr};

  int reportedErrors() const { return presenter.count(); }
};

}  // namespace dadarivo::app
