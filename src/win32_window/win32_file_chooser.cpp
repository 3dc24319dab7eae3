#include "win32_window/win32_file_chooser.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <string>

#include "win32_window/wide_text.h"

namespace dadarivo::win32_window {
namespace {

// Long paths fit; the dialog fails cleanly on anything longer.
constexpr std::size_t kFileNameCapacity = 32768;

// "Database Files (*.mdb)|*.mdb" in the dialog's own form: each part ends in
// a NUL, and one more ends the list.
std::wstring dialogFilter(const Text& filter) {
  std::wstring parts = Wide(filter);
  std::replace(parts.begin(), parts.end(), L'|', L'\0');
  return parts + std::wstring(2, L'\0');
}

}  // namespace

Win32FileChooser::Win32FileChooser() : fileName_(kFileNameCapacity, L'\0') {}

std::optional<Text> Win32FileChooser::askForFile(const wizard_core::FileChooserSettings& settings) {
  const std::wstring directory = settings.initialDirectory.wstring();
  const std::wstring filter = dialogFilter(settings.filter);
  const std::wstring title = Wide(settings.title);
  // The dialog takes the extension without its dot.
  std::wstring extension = Wide(settings.defaultExtension);
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = fileName_.data();
  dialog.nMaxFile = static_cast<DWORD>(fileName_.size());
  dialog.lpstrInitialDir = directory.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  dialog.Flags = settings.flags;
  // Cancelled (or refused): the buffer keeps the earlier name for next time.
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return FromWide(fileName_.data());
}

}  // namespace dadarivo::win32_window
