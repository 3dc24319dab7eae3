// The zones the program knows, on every platform: on Linux from the system's
// zone files, on Windows from the table made of them at build time. Each row
// is a moment near local midnight and the civil day it is in that zone, from
// the zone's offset at that time of year.
#include <gtest/gtest.h>

#include <chrono>

#include "errors/program_error.h"
#include "yeardata/zone_rules_lookup.h"

namespace dadarivo::yeardata {
namespace {

using namespace std::chrono;

TEST(ZoneLookup, KnownZonesGiveTheLocalDay) {
  const sys_seconds solstice2011 = sys_days{2011y / December / 22} + 5h + 30min;  // 05:30 UTC
  const struct {
    const char* zone;
    sys_seconds moment;
    year_month_day day;
  } cases[] = {
      // The December solstice of 2011: still the 21st west of Eastern time.
      {"America/New_York", solstice2011, 2011y / December / 22},
      {"America/Chicago", solstice2011, 2011y / December / 21},
      {"America/Denver", solstice2011, 2011y / December / 21},
      {"America/Los_Angeles", solstice2011, 2011y / December / 21},
      {"Europe/London", solstice2011, 2011y / December / 22},
      // Daylight time: UTC-7 in Los Angeles in June, UTC+11 in Sydney in January.
      {"America/Los_Angeles", sys_days{2024y / June / 21} + 6h + 30min, 2024y / June / 20},
      {"America/Los_Angeles", sys_days{2024y / June / 21} + 7h + 30min, 2024y / June / 21},
      {"Australia/Sydney", sys_days{2024y / January / 1} + 12h + 30min, 2024y / January / 1},
      {"Australia/Sydney", sys_days{2024y / January / 1} + 13h + 30min, 2024y / January / 2},
      // No daylight time; half and whole hours off UTC.
      {"Pacific/Honolulu", sys_days{2024y / June / 21} + 9h + 30min, 2024y / June / 20},
      {"Asia/Kolkata", sys_days{2024y / March / 19} + 18h + 15min, 2024y / March / 19},
      {"Asia/Kolkata", sys_days{2024y / March / 19} + 18h + 45min, 2024y / March / 20},
      {"Pacific/Kiritimati", sys_days{2024y / March / 19} + 10h + 30min, 2024y / March / 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    EXPECT_EQ(year_month_day{ZoneRuleFor(c.zone).CivilDayAt(c.moment)}, c.day);
  }
}

TEST(ZoneLookup, AnUnknownZoneIsRefusedByName) {
  for (const char* zone : {"Mars/Olympus_Mons", "", "America/Chicago/../../etc"}) {
    SCOPED_TRACE(zone);
    try {
      ZoneRuleFor(zone);
      ADD_FAILURE() << "accepted";
    } catch (const errors::ProgramError& error) {
      EXPECT_NE(ToUtf8(error.description()).find("unknown time zone '" + std::string(zone) + "'"), std::string::npos)
          << ToUtf8(error.description());
    }
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
