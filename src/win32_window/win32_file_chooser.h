#pragma once

#include <vector>

#include "wizard_core/file_chooser.h"

namespace dadarivo::win32_window {

// The chooser as the common open-file dialog over the active window. It
// opens on the file chosen last, as the dialog control it stands for does.
class Win32FileChooser final : public wizard_core::FileChooser {
 public:
  Win32FileChooser();

 protected:
  std::optional<Text> askForFile(const wizard_core::FileChooserSettings& settings) override;

 private:
  std::vector<wchar_t> fileName_;
};

}  // namespace dadarivo::win32_window
