#pragma once

#include <windows.h>

#include <filesystem>
#include <vector>

#include "common/text.h"

namespace dadarivo::win32_window {

// The common open-file dialog. Like the dialog control it stands for, it
// keeps the last chosen file name: cancelling hands back the earlier choice
// (or "" if there was none). Cancelling is never an error.
class Win32FileChooser {
 public:
  Win32FileChooser();
  // Shows the dialog over `owner` and waits.
  Text ChooseFile(HWND owner, const std::filesystem::path& initialDirectory);

 private:
  std::vector<wchar_t> fileName_;
};

}  // namespace dadarivo::win32_window
