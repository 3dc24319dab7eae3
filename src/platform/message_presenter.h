#pragma once

#include "common/text.h"

namespace dadarivo::platform {

// Shows a message to the user and returns once it has been acknowledged:
// a modal message box in the window, standard error on the command line.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // A box with the information icon and a single OK button.
  virtual void showInformation(const Text& title, const Text& text) = 0;
};

// For runs without a window: writes the text to standard error.
class StandardErrorPresenter final : public MessagePresenter {
 public:
  void showInformation(const Text& title, const Text& text) override;
};

}  // namespace dadarivo::platform
