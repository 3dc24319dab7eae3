#include <gtest/gtest.h>

#include "app/command_line.h"
#include "support/reporting_harness.h"

namespace dadarivo::app {
namespace {

CommandLine Parse(const std::vector<std::string>& arguments) {
  const testing::FixedClock clock;
  return ParseCommandLine(arguments, clock);
}

struct UrlCase {
  std::string url;
  std::string origin;      // empty for a usage error
  std::string collection;  // the URL requests go to
  std::string user;
};

class PublishUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(PublishUrlTest, SplitsTheUrlOrRefusesIt) {
  const UrlCase& c = GetParam();
  const CommandLine parsed = Parse({"--publish", c.url});
  if (c.origin.empty()) {
    EXPECT_EQ(parsed.action, Action::UsageError);
    return;
  }
  ASSERT_EQ(parsed.action, Action::Publish) << parsed.problem;
  EXPECT_EQ(parsed.server.origin(), c.origin);
  EXPECT_EQ(parsed.server.collection(), c.collection);
  EXPECT_EQ(parsed.user, c.user);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, PublishUrlTest,
    ::testing::Values(UrlCase{"http://127.0.0.1:5232/anna/church/", "http://127.0.0.1:5232",
                              "http://127.0.0.1:5232/anna/church/", ""},
                      // The trailing slash of a collection is added.
                      UrlCase{"https://cal.example.org/dav/church", "https://cal.example.org",
                              "https://cal.example.org/dav/church/", ""},
                      UrlCase{"HTTPS://cal.example.org", "https://cal.example.org", "https://cal.example.org/", ""},
                      UrlCase{"http://anna@[::1]:8080/cal/", "http://[::1]:8080", "http://[::1]:8080/cal/", "anna"},
                      UrlCase{"http://anna%40example.org@host/cal/", "http://host", "http://host/cal/",
                              "anna@example.org"},
                      UrlCase{"ftp://host/cal/", "", "", ""}, UrlCase{"host/cal/", "", "", ""},
                      UrlCase{"http:///cal/", "", "", ""}, UrlCase{"http://host:0/", "", "", ""},
                      UrlCase{"http://host:65536/", "", "", ""}, UrlCase{"http://host:80x/", "", "", ""},
                      UrlCase{"http://host/cal/?x=1", "", "", ""}, UrlCase{"http://host/cal/#top", "", "", ""}));

TEST(PublishOptionsTest, TheUserOptionWinsOverTheUrls) {
  const CommandLine parsed = Parse({"--user", "bert", "--publish", "http://anna@host/cal/"});
  ASSERT_EQ(parsed.action, Action::Publish) << parsed.problem;
  EXPECT_EQ(parsed.user, "bert");
  EXPECT_EQ(parsed.server.user, "anna");
}

TEST(PublishOptionsTest, TakesYearsParishOptionsAndACaFile) {
  const CommandLine parsed = Parse({"--publish", "https://host/cal", "--year", "2027-2029", "--ca-file", "ca.pem",
                                    "--colours", "rose", "--observed"});
  ASSERT_EQ(parsed.action, Action::Publish) << parsed.problem;
  EXPECT_EQ(parsed.year, 2027);
  EXPECT_EQ(parsed.lastYear, 2029);
  EXPECT_EQ(parsed.caFile, "ca.pem");
  EXPECT_TRUE(parsed.parish.rose);
  EXPECT_TRUE(parsed.parish.observed);
}

TEST(PublishOptionsTest, UsageErrorsSayWhatIsWrong) {
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"--publish"}, "option '--publish' needs a URL"},
      {{"--publish", "--year", "2027"}, "needs a URL, not the option '--year'"},
      {{"--publish", "http://h/", "--user"}, "option '--user' needs a NAME"},
      {{"--publish", "http://h/", "--user", "a", "--user", "b"}, "option '--user' is given twice"},
      {{"--publish", "http://h/", "--ca-file", "--year"}, "option '--ca-file' needs a FILE"},
      {{"--update", "a.mdb", "--user", "anna"}, "go with '--publish'"},
      {{"--export-ics", "-", "--ca-file", "ca.pem"}, "go with '--publish'"},
      {{"--publish", "http://h/", "--driver", "X"}, "'--driver' goes with '--update'"},
      {{"--publish", "http://h/", "--export-ics", "-"}, "cannot be combined"},
      {{"--publish", "ftp://h/"}, "must begin with http:// or https://"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    const CommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.action, Action::UsageError);
    EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
  }
}

// A password on the command line is refused, and never repeated: not in
// the URL's own usage error, nor where the URL stands in the wrong place.
TEST(PublishOptionsTest, APasswordInTheUrlIsRefusedWithoutEchoingIt) {
  const std::string password = "Sacristy-Key-42";
  const std::string url = "https://anna:" + password + "@cal.example.org/anna/church/";
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"--publish", url},
                                             {"--year", "2027", "--publish", url, "--user", "anna"},
                                             {"--publish", "http://host/cal/", url},
                                             {url},
                                             {"--publish", "ftp://anna:" + password + "@host/"}}) {
    const CommandLine parsed = Parse(arguments);
    EXPECT_EQ(parsed.action, Action::UsageError);
    EXPECT_EQ(UsageErrorLine(parsed.problem).find(password), std::string::npos) << parsed.problem;
  }
  EXPECT_NE(Parse({"--publish", url}).problem.find("holds a password"), std::string::npos);
}

TEST(PublishOptionsTest, TheHelpNamesTheOptionsAndThePasswordsPlaces) {
  const std::string usage = UsageText();
  for (const char* text : {"--publish URL", "--user NAME", "--ca-file FILE", "DADARIVO11_PASSWORD", "~/.netrc"}) {
    EXPECT_NE(usage.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace dadarivo::app
