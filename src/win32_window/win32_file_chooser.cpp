#include "win32_window/win32_file_chooser.h"

#include <commdlg.h>

#include <string>

namespace dadarivo::win32_window {
namespace {

// Long paths fit; the dialog fails cleanly on anything longer.
constexpr std::size_t kFileNameCapacity = 32768;

}  // namespace

Win32FileChooser::Win32FileChooser() : fileName_(kFileNameCapacity, L'\0') {}

Text Win32FileChooser::ChooseFile(HWND owner, const std::filesystem::path& initialDirectory) {
  const std::wstring directory = initialDirectory.wstring();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // "Database Files (*.mdb)|*.mdb" in the dialog's own form.
  dialog.lpstrFilter = L"Database Files (*.mdb)\0*.mdb\0";
  dialog.lpstrFile = fileName_.data();
  dialog.nMaxFile = static_cast<DWORD>(fileName_.size());
  dialog.lpstrInitialDir = directory.c_str();
  dialog.lpstrTitle = L"Select Feastbook Database File";
  dialog.lpstrDefExt = L"mdb";                      // ".mdb": the dialog takes it without the dot
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;  // 0x81000
  if (!GetOpenFileNameW(&dialog)) {
    // Cancelled (or refused): the kept name stands, as the control keeps it.
  }
  Text chosen;
  for (const wchar_t* c = fileName_.data(); *c != L'\0'; ++c) chosen += static_cast<char16_t>(*c);
  return chosen;
}

}  // namespace dadarivo::win32_window
