// The Windows clock reads the system's local time (GetLocalTime); the C
// runtime's own local time of the same second must agree with it. (The
// Linux clock is checked through the program's error log, at fixed instants
// in several zones.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock.h"

namespace dadarivo::platform {
namespace {

TEST(SystemClock, GivesTheLocalTimeTheCRuntimeGives) {
  // Without TZ the C runtime takes the system's time zone, as Windows does;
  // a TZ it cannot read would make it count in UTC.
  ASSERT_EQ(_putenv("TZ="), 0);
  _tzset();
  // Read within one second of the C runtime's clock; try again when a
  // second passed in between.
  for (int attempt = 0; attempt < 10; ++attempt) {
    const std::time_t before = std::time(nullptr);
    const LocalTime now = SystemClock().now();
    if (std::time(nullptr) != before) continue;
    std::tm parts{};
    ASSERT_EQ(localtime_s(&parts, &before), 0);
    EXPECT_EQ(now.year, parts.tm_year + 1900);
    EXPECT_EQ(now.month, parts.tm_mon + 1);
    EXPECT_EQ(now.day, parts.tm_mday);
    EXPECT_EQ(now.hour, parts.tm_hour);
    EXPECT_EQ(now.minute, parts.tm_min);
    EXPECT_EQ(now.second, parts.tm_sec);
    EXPECT_FALSE(now.monthAbbreviation.empty());
    return;
  }
  FAIL() << "the clock never stood still for one reading";
}

}  // namespace
}  // namespace dadarivo::platform
