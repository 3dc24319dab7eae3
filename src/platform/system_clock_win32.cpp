#include <windows.h>

#include "platform/clock.h"

namespace dadarivo::platform {

LocalTime SystemClock::now() const {
  SYSTEMTIME parts{};
  GetLocalTime(&parts);
  LocalTime result;
  result.year = parts.wYear;
  result.month = parts.wMonth;
  result.day = parts.wDay;
  result.hour = parts.wHour;
  result.minute = parts.wMinute;
  result.second = parts.wSecond;
  // The abbreviated month name in the user's language.
  wchar_t name[64] = {};
  if (GetDateFormatW(LOCALE_USER_DEFAULT, 0, &parts, L"MMM", name, 64) > 0) {
    for (const wchar_t* c = name; *c != L'\0'; ++c) result.monthAbbreviation += static_cast<char16_t>(*c);
  }
  return result;
}

}  // namespace dadarivo::platform
