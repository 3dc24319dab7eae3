#pragma once

#include <string>

#include "wizard/window_texts.h"

// The wizard window's texts for the Win32 calls. Windows' wchar_t holds
// UTF-16 code units, so the shared texts serve as they are.
namespace dadarivo::win32_window {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Win32 window needs a UTF-16 wchar_t");

inline const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

inline const wchar_t* const kNextCaption = Wide(wizard::kNextCaption);
inline const wchar_t* const kFinishCaption = Wide(wizard::kFinishCaption);
inline const wchar_t* const kReadyText = Wide(wizard::kReadyText);
inline const wchar_t* const kNoDatabaseText = Wide(wizard::kNoDatabaseText);
inline const wchar_t* const kPathToolTip = Wide(wizard::kPathToolTip);

inline std::wstring WindowCaption(int year) {
  const Text caption = wizard::WindowCaption(year);
  return std::wstring(Wide(caption.c_str()), caption.size());
}

// Where the calendar installs its database on Windows.
inline constexpr wchar_t kDefaultDatabasePath[] = L"C:\\Program Files\\Feastbook Desktop Calendar\\dbcalndr.mdb";

}  // namespace dadarivo::win32_window
