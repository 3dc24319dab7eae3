#pragma once

#include "platform/message_presenter.h"

namespace dadarivo::qt_window {

// Shows each message in a modal box with the information icon and one OK
// button, over the window that is active at the time.
class QtMessagePresenter final : public platform::MessagePresenter {
 public:
  void showInformation(const Text& title, const Text& text) override;
};

}  // namespace dadarivo::qt_window
