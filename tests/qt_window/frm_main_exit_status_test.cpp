// The window's exit status tells how its last run ended: a failed run 1, a
// run that completed with errors reported on the way 3, a clean run 0; a
// window closed before any run ends with 0 (the user chose to stop, nothing
// failed).
#include <functional>

#include <gtest/gtest.h>

#include "support/sqlite_file.h"
#include "window_test_support.h"

namespace dadarivo::testing {
namespace {

TEST(FrmMainExitStatus, FollowsTheLastRun) {
  const struct {
    const char* what;
    std::function<void(WindowRig&)> prepare;  // before "Next >"; none: no run
    const char* closeWith;
    int exitStatus;
  } cases[] = {
      {"Cancel before any run", nullptr, "cmdCancel", 0},
      {"Finish after a clean run", [](WindowRig&) {}, "cmdButton1", 0},
      {"Finish after a run with an error passed over",
       [](WindowRig& rig) {
         // A link to an event that does not exist is reported and passed over.
         SqliteFile(rig.defaultPath())
             .execute("INSERT INTO EventDates (EventId, EventDate) VALUES (9999, '2011-01-06')");
       },
       "cmdButton1", 3},
      {"Cancel after a failed run", [](WindowRig& rig) { rig.browseTo(rig.harness.dir / "missing.mdb"); }, "cmdCancel",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WindowRig rig(AtDefaultPath::Database);
    rig.window->show();
    if (c.prepare) {
      c.prepare(rig);
      rig.click("cmdButton1");
    }
    rig.click(c.closeWith);
    EXPECT_FALSE(rig.window->isVisible());
    EXPECT_EQ(rig.window->exitStatus(), c.exitStatus);
  }
}

}  // namespace
}  // namespace dadarivo::testing
