#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock.h"

namespace dadarivo::platform {
namespace {

TEST(SystemClock, GivesTodayWithAMonthName) {
  const std::time_t before = std::time(nullptr);
  const LocalTime now = SystemClock().now();
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &before);
#else
  localtime_r(&before, &parts);
#endif
  EXPECT_EQ(now.year, parts.tm_year + 1900);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LE(now.hour, 23);
  EXPECT_LE(now.minute, 59);
  EXPECT_LE(now.second, 60);
  EXPECT_FALSE(now.monthAbbreviation.empty());
}

}  // namespace
}  // namespace dadarivo::platform
