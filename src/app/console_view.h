#pragma once

#include <iosfwd>

#include "app/command_line.h"
#include "update/update_run.h"

namespace dadarivo::app {

// The update run without a window: each text the run shows becomes one line
// on the stream, a completed run adds its summary line, and the run's end
// decides the exit status.
class ConsoleView final : public update::UpdateRunView {
 public:
  explicit ConsoleView(std::ostream& out) : out_(out) {}

  void showText(const Text& text) override;
  void letTextAppear() override;
  void completed(const update::UpdateSummary& summary) override;
  void failed() override;

  int exitStatus() const { return exitStatus_; }

 private:
  std::ostream& out_;
  int exitStatus_ = kExitFailure;  // until the run says otherwise
};

}  // namespace dadarivo::app
