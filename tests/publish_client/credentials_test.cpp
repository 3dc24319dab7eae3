#include "publish/credentials.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace dadarivo::publish {
namespace {

constexpr char kNetrc[] = R"(# the parish's logins
machine cal.example.org login office password "office pass"
machine cal.example.org
  login anna
  password anna-secret
default login anyone password anything
machine other.example.org login bert password bert-secret
macdef init
machine cal.example.org login macro password in-a-macro

machine ::1 login local password local-secret
machine 127.0.0.1 login carl account x
)";

class NetrcTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(netrc_, std::ios::binary) << kNetrc; }
  testing::TempDir home_;
  std::filesystem::path netrc_ = home_ / ".netrc";
};

TEST_F(NetrcTest, FindsTheEntryForTheHostAndUser) {
  const struct {
    std::string host, user;
    std::optional<std::string> login, password;
  } cases[] = {
      {"cal.example.org", "", "office", "office pass"},  // the first for the host
      {"cal.example.org", "anna", "anna", "anna-secret"},
      {"other.example.org", "", "bert", "bert-secret"},
      {"127.0.0.1", "carl", "carl", std::nullopt},     // a login without a password
      {"::1", "", "local", "local-secret"},            // after a macro's empty line
      {"cal.example.org", "macro", std::nullopt, {}},  // a macro's words are no entry
      {"cal.example.org", "nobody", std::nullopt, {}},
      {"unknown.example.org", "", std::nullopt, {}},  // the default entry is not taken
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host + " " + c.user);
    const auto entry = FindNetrcEntry(netrc_, c.host, c.user);
    ASSERT_EQ(entry.has_value(), c.login.has_value());
    if (!entry) continue;
    EXPECT_EQ(entry->login, *c.login);
    EXPECT_EQ(entry->password, c.password);
  }
  EXPECT_FALSE(FindNetrcEntry(home_ / "missing", "cal.example.org", "").has_value());
}

// Remembers what it was asked; answers as told.
class ScriptedPrompt final : public PasswordPrompt {
 public:
  std::optional<std::string> answer;
  std::vector<std::string> asked;
  std::optional<std::string> askPassword(const std::string& prompt) override {
    asked.push_back(prompt);
    return answer;
  }
};

app::ServerUrl Server(const std::string& host) { return {"https", "", host, "", "/cal/"}; }

TEST_F(NetrcTest, ThePasswordComesFromTheVariableThenNetrcThenThePrompt) {
  testing::ScopedEnvironment home("HOME", home_.path().string());
  ScriptedPrompt prompt;
  prompt.answer = "typed";
  {
    testing::ScopedEnvironment variable(kPasswordVariable, "from-the-variable");
    const Credentials found = FindCredentials(Server("cal.example.org"), "anna", prompt);
    EXPECT_EQ(found.user, "anna");
    EXPECT_EQ(found.password, "from-the-variable");
  }
  testing::ScopedEnvironment variable(kPasswordVariable, std::nullopt);
  Credentials found = FindCredentials(Server("cal.example.org"), "anna", prompt);
  EXPECT_EQ(found.password, "anna-secret");
  // No user given: netrc's login for the host.
  found = FindCredentials(Server("other.example.org"), "", prompt);
  EXPECT_EQ(found.user, "bert");
  EXPECT_EQ(found.password, "bert-secret");
  EXPECT_TRUE(prompt.asked.empty());

  found = FindCredentials(Server("new.example.org"), "dora", prompt);
  EXPECT_EQ(found.password, "typed");
  EXPECT_EQ(prompt.asked, std::vector<std::string>{"Password for dora at new.example.org: "});
  // Without a user name nobody is asked, and there is no login.
  found = FindCredentials(Server("new.example.org"), "", prompt);
  EXPECT_TRUE(found.user.empty());
  EXPECT_FALSE(found.password.has_value());
  EXPECT_EQ(prompt.asked.size(), 1u);
}

}  // namespace
}  // namespace dadarivo::publish
