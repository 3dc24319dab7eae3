// The built program, run as a user would from a folder of its own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/sqlite_file.h"
#include "calendar_db/calendar_schema.h"
#include "expected_year.h"
#include "support/temp_dir.h"

extern char** environ;

namespace dadarivo::app {
namespace {

using testing::SqliteFile;

struct Outcome {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::string kPleaseWait = "Updating the database...please wait.";
const std::string kCompleted = "Update completed!  Please click Finish to end the update.";

// A copy of the program in a fresh folder, so its error.log lands there.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(DADARIVO11_PATH, program_);
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
  }

  Outcome run(const std::vector<std::string>& arguments) {
    const auto outPath = dir_ / "stdout.txt";
    const auto errPath = dir_ / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argv{program_.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (auto& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    Outcome outcome;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program_.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << program_;
      return outcome;
    }
    int status = 0;
    waitpid(child, &status, 0);
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    return outcome;
  }

  std::string errorLog() const { return ReadFile(dir_ / "error.log"); }

  dadarivo::testing::TempDir dir_;
  std::filesystem::path program_ = dir_ / "dadarivo11";
  std::filesystem::path database_ = dir_ / "calendar data" / "dbcalndr.mdb";
};

TEST_F(ProgramTest, CreatesADatabaseThenUpdatesItTwiceWithHonestSummaries) {
  std::filesystem::create_directory(database_.parent_path());
  const Outcome created = run({"--create-database", database_.string()});
  EXPECT_EQ(created.exitStatus, 0) << created.err;
  EXPECT_EQ(created.out + created.err, "");

  const Outcome first = run({"--update", database_.string()});
  EXPECT_EQ(first.exitStatus, 0) << first.err;
  EXPECT_EQ(Lines(first.out),
            (std::vector<std::string>{kPleaseWait, kCompleted,
                                      "365 days inserted, 0 days updated, 72 events added, 0 events already present."}));
  EXPECT_EQ(first.err, "");

  const Outcome second = run({"--update", database_.string()});
  EXPECT_EQ(second.exitStatus, 0) << second.err;
  EXPECT_EQ(Lines(second.out),
            (std::vector<std::string>{kPleaseWait, kCompleted,
                                      "0 days inserted, 365 days updated, 0 events added, 72 events already present."}));

  SqliteFile file(database_);
  dadarivo::testing::ExpectCompleteYear(file);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "error.log"));
}

TEST_F(ProgramTest, CreateDatabaseRefusesAnExistingFile) {
  std::filesystem::create_directory(database_.parent_path());
  { std::ofstream(database_) << "not to be lost"; }

  const Outcome outcome = run({"--create-database", database_.string()});

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(ReadFile(database_), "not to be lost");
  EXPECT_EQ(outcome.out, "");
  EXPECT_NE(outcome.err.find("Application Error"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("Module: \t\tmain.CreateDatabase"), std::string::npos) << outcome.err;
  EXPECT_NE(errorLog().find("In module: main.CreateDatabase\r\n"), std::string::npos) << errorLog();
}

TEST_F(ProgramTest, FailedUpdateExitsWithOneAndLogsWhereItFailed) {
  std::filesystem::create_directory(database_.parent_path());
  db::CreateCalendarDatabase(database_);
  SqliteFile(database_).execute(
      "CREATE TRIGGER f BEFORE INSERT ON Dates WHEN NEW.DateKey = '2011-04-10' "
      "BEGIN SELECT RAISE(ABORT, 'injected'); END;");

  const Outcome outcome = run({"--update", database_.string()});

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(Lines(outcome.out), std::vector<std::string>{kPleaseWait});
  EXPECT_NE(outcome.err.find("Module: \t\tfrmMain.InitDates"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("injected"), std::string::npos) << outcome.err;
  const std::string log = errorLog();
  EXPECT_NE(log.find("Error logged by application: dadarivo11\r\nIn module: frmMain.InitDates\r\nAt line: 0\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(SqliteFile(database_).number("SELECT COUNT(*) FROM Dates"), 99);
}

TEST_F(ProgramTest, UpdateOfAMissingFileFailsAtOpen) {
  const Outcome outcome = run({"--update", (dir_ / "missing.mdb").string()});

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(Lines(outcome.out), std::vector<std::string>{kPleaseWait});
  EXPECT_NE(errorLog().find("In module: frmMain.OpenDatabase\r\n"), std::string::npos) << errorLog();
}

TEST_F(ProgramTest, HelpAndVersionGoToStandardOutput) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.out.rfind("Usage: dadarivo11 ", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");

  const Outcome version = run({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(Lines(version.out).at(0), "dadarivo11 1.00.0018");
  EXPECT_EQ(version.err, "");
}

TEST_F(ProgramTest, UsageErrorsExitWithTwoAndAOneLineHint) {
  const std::vector<std::vector<std::string>> wrong{
      {"--frobnicate"}, {"--update"}, {"--update", "a.mdb", "b.mdb"}, {"dbcalndr.mdb"}, {"--version", "--help"}};
  for (const auto& arguments : wrong) {
    SCOPED_TRACE(arguments.front());
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.out, "");
    ASSERT_EQ(Lines(outcome.err).size(), 1u) << outcome.err;
    EXPECT_TRUE(outcome.err.ends_with(" Try 'dadarivo11 --help'.\n")) << outcome.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "error.log"));
}

}  // namespace
}  // namespace dadarivo::app
