// Where a record lands: the program's folder when it can be written, else the
// user's state folder, else the fallback stream. The unwritable places are
// paths through a regular file, which no one can write, root included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "errors/error_reporter.h"
#include "support/reporting_harness.h"
#include "support/scoped_environment.h"

namespace dadarivo::errors {
namespace {

using testing::ReportingHarness;
using testing::ScopedEnvironment;

const std::string kRecordTail = "In module: frmMain.Update\r\n";

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ErrorLogPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(h.dir / "plain-file") << "not a folder";
    h.identity.directory = h.dir / "program";
    std::filesystem::create_directory(h.identity.directory);
    h.identity.stateDirectory = h.dir / "state" / "Feastbook Desktop Calendar";
  }

  // A folder no one can write to: it lies under a regular file.
  std::filesystem::path unwritable(const char* name) const { return h.dir / "plain-file" / name; }

  void report() {
    ErrorState error;
    error.number = 6;
    error.description = u"Overflow";
    h.reporter.ReportError(error, u"frmMain.Update", true, u"", false);
  }

  ReportingHarness h;
};

TEST_F(ErrorLogPlace, WritableProgramFolderKeepsTheLogAndLeavesTheStateFolderAlone) {
  report();
  EXPECT_NE(readFile(h.identity.directory / "error.log").find(kRecordTail), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(h.dir / "state"));
  EXPECT_TRUE(h.fallback.str().empty());
}

TEST_F(ErrorLogPlace, UnwritableProgramFolderSendsRecordsToTheStateFolderWhichIsCreated) {
  h.identity.directory = unwritable("program");
  report();
  report();

  const std::string log = readFile(h.identity.stateDirectory / "error.log");
  const auto first = log.find(kRecordTail);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find(kRecordTail, first + 1), std::string::npos) << "the second record is appended";
  EXPECT_TRUE(log.starts_with("04-Mar-2011  07:08:09\r\n"));
  EXPECT_TRUE(h.fallback.str().empty());
  EXPECT_EQ(h.presenter.messages.size(), 2u);
}

TEST_F(ErrorLogPlace, UnopenableLogInTheProgramFolderAlsoSendsTheRecordToTheStateFolder) {
  // A folder where error.log should be: the file cannot be opened for appending.
  std::filesystem::create_directory(h.identity.directory / "error.log");
  report();
  EXPECT_NE(readFile(h.identity.stateDirectory / "error.log").find(kRecordTail), std::string::npos);
}

TEST_F(ErrorLogPlace, WithoutXdgStateHomeTheLogGoesUnderTheHomeFolder) {
  ScopedEnvironment home("HOME", (h.dir / "home").string());
  ScopedEnvironment stateHome("XDG_STATE_HOME", std::nullopt);
  h.identity.directory = unwritable("program");
  h.identity.stateDirectory = platform::UserStateDirectory(h.identity.product);
  report();
  EXPECT_NE(
      readFile(h.dir / "home" / ".local" / "state" / "Feastbook Desktop Calendar" / "error.log").find(kRecordTail),
      std::string::npos);
}

TEST_F(ErrorLogPlace, NeitherWritableSendsTheRecordToTheFallbackStream) {
  h.identity.directory = unwritable("program");
  h.identity.stateDirectory = unwritable("state");
  report();
  const std::string fallback = h.fallback.str();
  EXPECT_NE(fallback.find((h.identity.directory / "error.log").string()), std::string::npos);
  EXPECT_NE(fallback.find((h.identity.stateDirectory / "error.log").string()), std::string::npos);
  EXPECT_NE(fallback.find(kRecordTail), std::string::npos);
  EXPECT_EQ(h.presenter.messages.size(), 1u);
}

}  // namespace
}  // namespace dadarivo::errors
