#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/program_identity.h"
#include "support/scoped_environment.h"

namespace dadarivo::platform {
namespace {

using testing::ScopedEnvironment;

// Windows places it in the local application data folder instead.
#ifndef _WIN32

TEST(UserStateDirectory, FollowsXdgStateHomeElseTheHomeFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> stateHome;
    std::optional<std::string> home;
    const char* expected;
  };
  const Case cases[] = {
      {"XDG_STATE_HOME set", "/var/state", "/home/ann", "/var/state/Feastbook Desktop Calendar"},
      {"XDG_STATE_HOME unset", std::nullopt, "/home/ann", "/home/ann/.local/state/Feastbook Desktop Calendar"},
      {"XDG_STATE_HOME empty", "", "/home/ann", "/home/ann/.local/state/Feastbook Desktop Calendar"},
      {"XDG_STATE_HOME relative", "state", "/home/ann", "/home/ann/.local/state/Feastbook Desktop Calendar"},
      {"no place named", std::nullopt, std::nullopt, ""},
      {"relative home only", std::nullopt, "ann", ""},
  };
  for (const auto& c : cases) {
    ScopedEnvironment stateHome("XDG_STATE_HOME", c.stateHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(UserStateDirectory(u"Feastbook Desktop Calendar").string(), c.expected) << c.name;
  }
}

TEST(UserStateDirectory, TheRunningProgramUsesItsProductName) {
  ScopedEnvironment stateHome("XDG_STATE_HOME", "/var/state");
  EXPECT_EQ(RunningProgramIdentity().userStateDirectory(), "/var/state/Feastbook Desktop Calendar");
}

#endif

}  // namespace
}  // namespace dadarivo::platform
