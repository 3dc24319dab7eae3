#pragma once

#include <iosfwd>

#include "app/command_line.h"
#include "app/console_reporting.h"
#include "update/update_run.h"

namespace dadarivo::app {

// The update run without a window: each text the run shows becomes one line
// on the stream, a completed run adds its summary line (with the number of
// errors reported on the way, if any), and the run's end decides the exit
// status. Output that does not arrive is a failure: before the database work
// it stops the run, after it the run is reported as not completed.
class ConsoleView final : public update::UpdateRunView {
 public:
  ConsoleView(std::ostream& out, ConsoleReporting& reporting) : out_(out), reporting_(reporting) {}

  void showText(const Text& text) override;
  void letTextAppear() override;
  void completed(const update::UpdateSummary& summary) override;
  void failed() override;

  int exitStatus() const { return exitStatus_; }

 private:
  std::ostream& out_;
  ConsoleReporting& reporting_;
  int exitStatus_ = kExitFailure;  // until the run says otherwise
};

}  // namespace dadarivo::app
