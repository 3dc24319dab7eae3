// The built program, run as a user would from a folder of its own.
#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar_db/calendar_schema.h"
#include "expected_year.h"
#include "program_fixture.h"
#include "support/sqlite_file.h"

namespace dadarivo::app {
namespace {

using testing::SqliteFile;

TEST_F(ProgramTest, CreatesADatabaseThenUpdatesItTwiceWithHonestSummaries) {
  std::filesystem::create_directory(database_.parent_path());
  const Outcome created = run({"--create-database", database_.string()});
  EXPECT_EQ(created.exitStatus, 0) << created.err;
  EXPECT_EQ(created.out + created.err, "");

  const Outcome first = run({"--update", database_.string()});
  EXPECT_EQ(first.exitStatus, 0) << first.err;
  EXPECT_EQ(
      Lines(first.out),
      (std::vector<std::string>{
          kPleaseWait, kCompleted,
          "365 days inserted, 0 days updated, 0 days already right, 72 events added, 0 events already present."}));
  EXPECT_EQ(first.err, "");

  const Outcome second = run({"--update", database_.string()});
  EXPECT_EQ(second.exitStatus, 0) << second.err;
  EXPECT_EQ(
      Lines(second.out),
      (std::vector<std::string>{
          kPleaseWait, kCompleted,
          "0 days inserted, 0 days updated, 365 days already right, 0 events added, 72 events already present."}));

  SqliteFile file(database_);
  dadarivo::testing::ExpectCompleteYear(file);
  EXPECT_FALSE(std::filesystem::exists(program_.parent_path() / "error.log"));
}

// Any driver but the Access driver goes to unixODBC; the tests' private
// odbcinst.ini names Debian's SQLite3 ODBC driver.
TEST_F(ProgramTest, UpdatesThroughTheOdbcDriverNamedWithDriver) {
  std::filesystem::create_directory(database_.parent_path());
  ASSERT_EQ(run({"--create-database", database_.string()}).exitStatus, 0);

  const Outcome updated = run({"--driver", "SQLite3 ODBC Driver", "--update", database_.string()});
  EXPECT_EQ(updated.exitStatus, 0) << updated.err;
  EXPECT_EQ(Lines(updated.out).back(),
            "365 days inserted, 0 days updated, 0 days already right, 72 events added, 0 events already present.");
  SqliteFile file(database_);
  dadarivo::testing::ExpectCompleteYear(file);

  const Outcome missing = run({"--driver", "No Such Driver", "--update", database_.string()});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_NE(missing.err.find("ODBC driver 'No Such Driver'"), std::string::npos) << missing.err;
  EXPECT_NE(errorLog().find("In module: frmMain.OpenDatabase"), std::string::npos);
}

// The argument's bytes reach the file system as they are, also when they
// are no UTF-8 (a Latin-1 name); the look-alike beside it stays untouched.
TEST_F(ProgramTest, UpdatesTheFileTheArgumentNamesByteForByte) {
  const auto latin1 = dir_ / "caf\xe9.mdb";
  const auto lookAlike = dir_ / "caf\xef\xbf\xbd.mdb";
  ASSERT_EQ(run({"--create-database", latin1.string()}).exitStatus, 0);
  ASSERT_EQ(run({"--create-database", lookAlike.string()}).exitStatus, 0);

  const Outcome updated = run({"--update", latin1.string()});
  EXPECT_EQ(updated.exitStatus, 0) << updated.err;
  EXPECT_EQ(SqliteFile(latin1).count("Dates"), 365);
  EXPECT_EQ(SqliteFile(lookAlike).count("Dates"), 0);

  // A report shows the byte that is no UTF-8 as \xNN.
  std::filesystem::remove(latin1);
  const Outcome missing = run({"--update", latin1.string()});
  EXPECT_NE(missing.exitStatus, 0);
  EXPECT_NE(errorLog().find("Could not find file '" + (dir_ / "caf\\xE9.mdb").string() + "'."), std::string::npos)
      << errorLog();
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
  EXPECT_FALSE(std::filesystem::exists(program_.parent_path() / "error.log"));
}

// The console commands load no Qt library: they run where Qt is not
// installed. strace lists every file the program opens.
TEST_F(ProgramTest, ConsoleCommandsOpenNoQtLibrary) {
  std::filesystem::create_directory(database_.parent_path());
  addWindowModule();
  const auto trace = dir_ / "openat.txt";
  // The leak checker of a sanitizer build cannot work under ptrace.
  const std::vector<std::string> strace{"strace", "-f",           "-e", "trace=openat",
                                        "-o",     trace.string(), "-E", "ASAN_OPTIONS=detect_leaks=0"};
  const std::vector<std::vector<std::string>> commands{
      {"--help"}, {"--version"}, {"--create-database", database_.string()}, {"--update", database_.string()}};
  for (const auto& arguments : commands) {
    SCOPED_TRACE(arguments.front());
    const Outcome outcome = run(arguments, strace);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    const std::string opened = ReadFile(trace);
    EXPECT_NE(opened.find("openat("), std::string::npos) << "strace traced nothing";
    EXPECT_EQ(opened.find("libQt6"), std::string::npos) << opened;
    EXPECT_EQ(opened.find("-window"), std::string::npos) << opened;
  }
}

TEST_F(ProgramTest, WithoutArgumentsItOpensTheWindowFromItsModule) {
  addWindowModule();
  const pid_t child = start({});
  ASSERT_NE(child, 0);
  // The window is up once the module and Qt Widgets are mapped; it then
  // waits for the user, so the test ends it.
  const auto maps = std::filesystem::path("/proc") / std::to_string(child) / "maps";
  bool windowLoaded = false;
  for (int attempt = 0; attempt < 300 && !windowLoaded; ++attempt) {
    const std::string mapped = ReadFile(maps);
    windowLoaded =
        mapped.find("dadarivo11-window") != std::string::npos && mapped.find("libQt6Widgets") != std::string::npos;
    if (!windowLoaded) usleep(100'000);
  }
  kill(child, SIGTERM);
  const Outcome outcome = finish(child);
  EXPECT_TRUE(windowLoaded) << outcome.err;
}

TEST_F(ProgramTest, AMissingWindowModuleIsReportedNotACrash) {
  const Outcome outcome = run({});

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_NE(outcome.err.find("Module: \t\tmain.OpenWindow"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("The window cannot be opened"), std::string::npos) << outcome.err;
  EXPECT_NE(errorLog().find("In module: main.OpenWindow\r\n"), std::string::npos) << errorLog();
}

}  // namespace
}  // namespace dadarivo::app
