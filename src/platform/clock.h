#pragma once

#include <chrono>

#include "common/text.h"

namespace dadarivo::platform {

// A local date and time as the error log writes it.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
  // The month's abbreviated name in the system's language ("Dec").
  Text monthAbbreviation;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
};

// The local date the clock reads now.
inline std::chrono::year_month_day Today(const Clock& clock) {
  const LocalTime now = clock.now();
  return std::chrono::year{now.year} / now.month / now.day;
}

// The machine's clock and the month names of the user's locale.
class SystemClock final : public Clock {
 public:
  LocalTime now() const override;
};

}  // namespace dadarivo::platform
