// The built program's --publish, run as a user would, against a Radicale
// server of the test's own with Basic authentication.
#include <gtest/gtest.h>

#include <fstream>

#include "app/program_fixture.h"
#include "local_radicale.h"
#include "support/scoped_environment.h"

namespace dadarivo::app {
namespace {

constexpr char kPassword[] = "Organ-Loft-1962";

class PublishProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The module at its place beside the program, as the build has it.
    const std::filesystem::path built(DADARIVO11_PUBLISH_MODULE_PATH);
    const auto copy =
        program_.parent_path() / built.lexically_relative(std::filesystem::path(DADARIVO11_PATH).parent_path());
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(built, copy);
    std::filesystem::create_directory(home_);
    ASSERT_TRUE(server_.running()) << server_.log();
  }

  std::string everythingShown(const Outcome& outcome) const { return outcome.out + outcome.err + errorLog(); }

  testing::LocalRadicale server_{{std::string("anna:") + kPassword}};
  std::filesystem::path home_ = dir_ / "home";
  testing::ScopedEnvironment homeVariable_{"HOME", home_.string()};
  testing::ScopedEnvironment noPassword_{"DADARIVO11_PASSWORD", std::nullopt};
};

TEST_F(PublishProgramTest, PublishesWithThePasswordOfTheVariableOrOfNetrc) {
  {
    testing::ScopedEnvironment password("DADARIVO11_PASSWORD", kPassword);
    const Outcome first = run({"--publish", server_.url("/anna/church/"), "--user", "anna", "--year", "2011"});
    EXPECT_EQ(first.exitStatus, 0) << first.err;
  }
  // What the server stores: one resource an event.
  int stored = 0;
  for (const auto& entry : std::filesystem::directory_iterator(server_.storage() / "collection-root/anna/church")) {
    stored += entry.path().extension() == ".ics" ? 1 : 0;
  }
  EXPECT_GT(stored, 70);
  // The login and password from ~/.netrc; nothing to write the second time.
  std::ofstream(home_ / ".netrc") << "machine 127.0.0.1 login anna password " << kPassword << "\n";
  const Outcome second = run({"--publish", server_.url("/anna/church"), "--year", "2011"});
  EXPECT_EQ(second.exitStatus, 0) << second.err;
  EXPECT_EQ(second.out, "0 events added, 0 events updated, " + std::to_string(stored) +
                            " events already right, 0 events removed, 0 events in conflict.\n");
  EXPECT_EQ(everythingShown(second).find(kPassword), std::string::npos);
}

TEST_F(PublishProgramTest, ARefusedLoginIsOneReportThatNeverShowsThePassword) {
  const std::string wrong = "Wrong-Hymn-Board-77";
  const struct {
    std::string how;
    std::vector<std::string> arguments;
  } cases[] = {
      {"variable", {"--publish", server_.url("/anna/church/"), "--user", "anna"}},
      {"netrc", {"--publish", "http://anna@127.0.0.1" + server_.url("/anna/church/").substr(16)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    std::filesystem::remove(program_.parent_path() / "error.log");
    std::optional<testing::ScopedEnvironment> variable;
    if (c.how == "variable") {
      variable.emplace("DADARIVO11_PASSWORD", wrong);
      std::filesystem::remove(home_ / ".netrc");
    } else {
      std::ofstream(home_ / ".netrc") << "machine 127.0.0.1 login anna password " << wrong << "\n";
    }
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("refused the login of user anna"), std::string::npos) << outcome.err;
    EXPECT_NE(errorLog().find("In module: Publish.OpenCollection"), std::string::npos) << errorLog();
    EXPECT_EQ(everythingShown(outcome).find(wrong), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(server_.storage() / "collection-root" / "anna" / "church"));
  }
}

TEST_F(PublishProgramTest, FailuresBeforeAnythingIsWrittenEndWithOne) {
  testing::ScopedEnvironment password("DADARIVO11_PASSWORD", kPassword);
  const struct {
    std::string url;
    std::string report;
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(testing::FreePort()) + "/anna/church/", "cannot be reached at"},
      // A user's principal is a collection, but no calendar.
      {server_.url("/anna/"), "is not a CalDAV calendar"},
      {"https://127.0.0.1" + server_.url("/anna/church/").substr(16), "cannot be reached"},  // no TLS there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const Outcome outcome = run({"--publish", c.url, "--user", "anna"});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find(c.report), std::string::npos) << outcome.err;
    EXPECT_EQ(everythingShown(outcome).find(kPassword), std::string::npos);
  }
}

TEST_F(PublishProgramTest, APasswordInTheUrlIsAUsageErrorThatDoesNotEchoIt) {
  const Outcome outcome = run({"--publish", "http://anna:" + std::string(kPassword) + "@127.0.0.1/anna/church/"});
  EXPECT_EQ(outcome.exitStatus, 2);
  EXPECT_NE(outcome.err.find("holds a password"), std::string::npos) << outcome.err;
  EXPECT_EQ(everythingShown(outcome).find(kPassword), std::string::npos);
}

TEST_F(PublishProgramTest, WithoutItsModuleTheProgramSaysSo) {
  std::filesystem::remove_all(program_.parent_path().parent_path() / "lib");
  const Outcome outcome = run({"--publish", server_.url("/anna/church/")});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_NE(outcome.err.find("The calendar cannot be published: its module"), std::string::npos) << outcome.err;
  EXPECT_NE(errorLog().find("In module: main.Publish"), std::string::npos);
}

}  // namespace
}  // namespace dadarivo::app
