#include "wizard_core/file_chooser.h"

namespace dadarivo::wizard_core {

FileChooserSettings DatabaseFileDialogSettings(const std::filesystem::path& programFolder) {
  FileChooserSettings settings;
  settings.title = u"Select Feastbook Database File";
  settings.initialDirectory = programFolder;
  settings.defaultExtension = u".mdb";
  settings.filter = u"Database Files (*.mdb)|*.mdb";
  settings.flags = kExplorerStyle | kFileMustExist;
  return settings;
}

Text FileChooser::ChooseFile(const FileChooserSettings& settings) {
  if (auto chosen = askForFile(settings)) fileName_ = std::move(*chosen);
  return fileName_;
}

}  // namespace dadarivo::wizard_core
