#pragma once

#include <string>

#include "common/text.h"

// The program's text for the Win32 calls. Windows' wchar_t holds UTF-16 code
// units, so the text serves as it is.
namespace dadarivo::win32_window {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Win32 window needs a UTF-16 wchar_t");

inline const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline std::wstring Wide(const Text& text) { return std::wstring(text.begin(), text.end()); }
inline Text FromWide(const wchar_t* text) { return Text(reinterpret_cast<const char16_t*>(text)); }

}  // namespace dadarivo::win32_window
