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

#ifdef _WIN32
// The system's modal message box, owned by the program's window when it has
// one.
class MessageBoxPresenter final : public MessagePresenter {
 public:
  // `owner` is the window's HWND, or null.
  explicit MessageBoxPresenter(void* owner = nullptr) : owner_(owner) {}
  void setOwner(void* owner) { owner_ = owner; }
  void showInformation(const Text& title, const Text& text) override;

 private:
  void* owner_;
};
#endif

}  // namespace dadarivo::platform
