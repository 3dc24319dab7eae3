#include "platform/clock.h"

#include <clocale>
#include <ctime>
#include <mutex>

namespace dadarivo::platform {
namespace {

// Month names come from the user's locale; the C library starts in the
// "C" locale, so adopt the environment's time locale once.
void adoptSystemTimeLocale() {
  static std::once_flag once;
  std::call_once(once, [] { std::setlocale(LC_TIME, ""); });
}

}  // namespace

LocalTime SystemClock::now() const {
  adoptSystemTimeLocale();
  const std::time_t seconds = std::time(nullptr);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  LocalTime result;
  result.year = parts.tm_year + 1900;
  result.month = parts.tm_mon + 1;
  result.day = parts.tm_mday;
  result.hour = parts.tm_hour;
  result.minute = parts.tm_min;
  result.second = parts.tm_sec;
  char name[64] = {};
  if (std::strftime(name, sizeof name, "%b", &parts) > 0) {
    result.monthAbbreviation = FromUtf8(name);
  }
  return result;
}

}  // namespace dadarivo::platform
