#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "common/text.h"

namespace dadarivo::wizard_core {

// Flags of the open-file dialog, as the classic common dialog names them.
inline constexpr std::uint32_t kFileMustExist = 0x1000;
inline constexpr std::uint32_t kExplorerStyle = 0x80000;

struct FileChooserSettings {
  Text title;
  std::filesystem::path initialDirectory;
  Text defaultExtension;  // with its dot: ".mdb"
  Text filter;            // "description|pattern" pairs joined by "|"
  std::uint32_t flags = 0;
};

// What "Browse..." asks for: a calendar database, starting in the program's
// own folder.
FileChooserSettings DatabaseFileDialogSettings(const std::filesystem::path& programFolder);

// An open-file dialog that, like the common dialog, keeps the last chosen
// file name: cancelling hands back the earlier choice (or "" if there was
// none), so the caller cannot tell a cancel from choosing that file again.
// Cancelling is never an error. Each window supplies its toolkit's dialog.
class FileChooser {
 public:
  virtual ~FileChooser() = default;

  // Shows the dialog and waits; returns the chosen or the kept file name.
  Text ChooseFile(const FileChooserSettings& settings);

  const Text& fileName() const { return fileName_; }

 protected:
  // Asks the user; no value when the dialog was cancelled.
  virtual std::optional<Text> askForFile(const FileChooserSettings& settings) = 0;

 private:
  Text fileName_;
};

}  // namespace dadarivo::wizard_core
