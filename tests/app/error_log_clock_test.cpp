// The time an error record carries is the user's local time: the program
// runs with its clock stopped at a known instant (libfaketime) in zones
// either side of UTC and across daylight-saving changes, and its record must
// show that instant's local date and time as the zone database gives them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace dadarivo::app {
namespace {

using namespace std::chrono;

struct ZonedInstant {
  const char* zone;
  sys_seconds instant;
  const char* logged;  // the record's first line: the local day and time
};

constexpr sys_seconds At(year_month_day day, hours h, minutes m, seconds s) { return sys_days{day} + h + m + s; }

// Local times from the tz database (`TZ=<zone> date -d @<instant>`).
const ZonedInstant kInstants[] = {
    // UTC+14: already the next day, month and year.
    {"Pacific/Kiritimati", At(2011y / December / 31, 10h, 30min, 0s), "01-Jan-2012  00:30:00"},
    // UTC-11: still the day, month and year before.
    {"Pacific/Pago_Pago", At(2012y / January / 1, 5h, 0min, 0s), "31-Dec-2011  18:00:00"},
    // Nepal's quarter-hour offset, UTC+5:45, at local midnight.
    {"Asia/Kathmandu", At(2011y / March / 4, 18h, 15min, 0s), "05-Mar-2011  00:00:00"},
    // Either side of the clocks going forward (02:00 PST becomes 03:00 PDT)
    // and back (02:00 PDT becomes 01:00 PST).
    {"America/Los_Angeles", At(2024y / March / 10, 9h, 59min, 59s), "10-Mar-2024  01:59:59"},
    {"America/Los_Angeles", At(2024y / March / 10, 10h, 0min, 0s), "10-Mar-2024  03:00:00"},
    {"America/Los_Angeles", At(2024y / November / 3, 8h, 59min, 59s), "03-Nov-2024  01:59:59"},
    {"America/Los_Angeles", At(2024y / November / 3, 9h, 0min, 0s), "03-Nov-2024  01:00:00"},
};

// The program under libfaketime, its clock standing at `instant`, in `zone`,
// with English month names.
std::vector<std::string> AtInstantIn(const ZonedInstant& at) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {"env", std::string("TZ=") + at.zone, "LC_ALL=C.UTF-8", "LD_PRELOAD=" LIBFAKETIME_PATH, "FAKETIME_FMT=%s",
          "FAKETIME=" + std::to_string(at.instant.time_since_epoch().count()), "FAKETIME_DONT_FAKE_MONOTONIC=1",
          // The sanitizers' runtime would refuse a library loaded before it.
          std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0"};
}

TEST_F(ProgramTest, TheErrorRecordCarriesTheLocalTimeOfTheFailure) {
  for (const ZonedInstant& at : kInstants) {
    SCOPED_TRACE(std::string(at.zone) + " " + at.logged);
    std::filesystem::remove(program_.parent_path() / "error.log");
    const Outcome outcome = run({"--update", (dir_ / "missing.mdb").string()}, AtInstantIn(at));
    EXPECT_EQ(outcome.exitStatus, 1) << outcome.err;
    const std::string log = errorLog();
    EXPECT_EQ(log.substr(0, log.find("\r\n")), at.logged) << log;
  }
}

}  // namespace
}  // namespace dadarivo::app
