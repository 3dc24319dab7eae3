// The POSIX zone rules of tzfile(5) at moments around their switches, as the
// zones' published rules place them.
#include "yeardata/zone_rule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "year_table_reading.h"

namespace dadarivo::yeardata {
namespace {

using namespace std::chrono;

struct RuleCase {
  const char* rule;
  sys_seconds utc;
  year_month_day day;  // the zone's civil day then
};

TEST(ZoneRule, GivesTheZonesCivilDay) {
  const RuleCase cases[] = {
      // US Eastern: EDT (UTC-4) in July, EST (UTC-5) in January.
      {"EST5EDT,M3.2.0,M11.1.0", sys_days{2011y / July / 1} + hours{3} + minutes{30}, 2011y / June / 30},
      {"EST5EDT,M3.2.0,M11.1.0", sys_days{2011y / July / 1} + hours{4} + minutes{30}, 2011y / July / 1},
      {"EST5EDT,M3.2.0,M11.1.0", sys_days{2011y / January / 1} + hours{4} + minutes{30}, 2010y / December / 31},
      // The switches: daylight time from 2:00 EST on March 13, 2011 (07:00 UTC)
      // to 2:00 EDT on November 6, 2011 (06:00 UTC).
      {"EST5EDT,M3.2.0,M11.1.0", sys_days{2011y / March / 13} + hours{4} + minutes{30}, 2011y / March / 12},
      {"EST5EDT,M3.2.0,M11.1.0", sys_days{2011y / November / 6} + hours{4} + minutes{30}, 2011y / November / 6},
      {"EST5EDT,M3.2.0,M11.1.0", sys_days{2011y / November / 7} + hours{4} + minutes{30}, 2011y / November / 6},
      // Hawaii: no daylight time.
      {"HST10", sys_days{2011y / July / 1} + hours{9} + minutes{59}, 2011y / June / 30},
      // Sydney: daylight time (UTC+11) from October to April, southern summer.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", sys_days{2011y / January / 1} + hours{13} + minutes{30}, 2011y / January / 2},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", sys_days{2011y / July / 1} + hours{13} + minutes{30}, 2011y / July / 1},
      // London: BST (UTC+1) from the last Sunday of March, 1:00 UTC.
      {"GMT0BST,M3.5.0/1,M10.5.0", sys_days{2011y / June / 21} + hours{23} + minutes{30}, 2011y / June / 22},
      {"GMT0BST,M3.5.0/1,M10.5.0", sys_days{2011y / December / 21} + hours{23} + minutes{30}, 2011y / December / 21},
      // A quoted name and half hours: India (UTC+5:30).
      {"<+0530>-5:30", sys_days{2011y / January / 1} + hours{18} + minutes{45}, 2011y / January / 2},
      // Julian day switches: J60 is March 1 in every year, leap years too, so
      // 23:30 standard time on February 29, 2012 is before the switch.
      {"XST3XDT,J60/0,J300/0", sys_days{2012y / March / 1} + hours{2} + minutes{30}, 2012y / February / 29},
      {"XST3XDT,J60/0,J300/0", sys_days{2012y / March / 1} + hours{3} + minutes{30}, 2012y / March / 1},
  };
  for (const RuleCase& c : cases) {
    const auto rule = ZoneRule::Parse(c.rule);
    ASSERT_TRUE(rule) << c.rule;
    EXPECT_EQ(year_month_day{rule->CivilDayAt(c.utc)}, c.day)
        << c.rule << " at " << testing::KeyOf(year_month_day{floor<days>(c.utc)});
  }
}

TEST(ZoneRule, RefusesWhatIsNoRule) {
  for (const char* text : {"", "EST", "E5", "EST5EDT,M3.2.0", "EST5EDT,M13.2.0,M11.1.0", "EST5EDT,M3.6.0,M11.1.0",
                           "EST5EDT,M3.2.7,M11.1.0", "EST5EDT,M3.2.0,M11.1.0junk", "EST5EDT,J0,J100", "<AB>5"}) {
    EXPECT_FALSE(ZoneRule::Parse(text)) << text;
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
