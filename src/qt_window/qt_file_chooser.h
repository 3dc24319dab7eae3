#pragma once

#include "wizard_core/file_chooser.h"

namespace dadarivo::qt_window {

// The chooser as a modal Qt file dialog over the active window.
class QtFileChooser final : public wizard_core::FileChooser {
 protected:
  std::optional<Text> askForFile(const wizard_core::FileChooserSettings& settings) override;
};

}  // namespace dadarivo::qt_window
