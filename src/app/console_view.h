#pragma once

#include <iosfwd>

#include "wizard/update_run.h"

namespace dadarivo::app {

// The update run without a window: each text the label would show becomes
// one line on the stream; the buttons have no counterpart.
class ConsoleView final : public wizard::UpdateRunView {
 public:
  explicit ConsoleView(std::ostream& out) : out_(out) {}

  void setUpdateText(const Text& text) override;
  void processPendingMessages() override;
  void setStepButton(const Text& caption, bool enabled) override;
  void setCancelEnabled(bool enabled) override;

 private:
  std::ostream& out_;
};

}  // namespace dadarivo::app
