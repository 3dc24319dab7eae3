// The files the program writes, end to end: what --export-ics does with what
// stands at its FILE, runs killed half-way, option words where a FILE
// belongs, and output whose reader stops reading.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "support/sqlite_file.h"

namespace dadarivo::app {
namespace {

namespace fs = std::filesystem;
using testing::SqliteFile;

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadToEnd(int descriptor) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  return text;
}

bool IsRoot() { return geteuid() == 0; }

class ProgramFilesTest : public ProgramTest {
 protected:
  // The calendar of 2011 as the program prints it on standard output.
  std::string Calendar() {
    const Outcome printed = run({"--export-ics", "-"});
    EXPECT_EQ(printed.exitStatus, 0) << printed.err;
    return printed.out;
  }

  // Runs the program `times` times with `arguments(i)`, each killed
  // (SIGKILL) at a random moment within its first `longestMilliseconds`, as a
  // user's kill -9 would.
  void KillRepeatedly(int times, int longestMilliseconds,
                      const std::function<std::vector<std::string>(int)>& arguments) {
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> delay(0, longestMilliseconds * 1000);
    for (int i = 0; i < times; ++i) {
      const pid_t child = start(arguments(i));
      usleep(static_cast<useconds_t>(delay(random)));
      kill(child, SIGKILL);
      finish(child);
    }
  }

  fs::path folder_ = dir_ / "exports";
};

TEST_F(ProgramFilesTest, ExportsThroughWhatStandsAtTheNameOrRefusesItInPlainWords) {
  const std::string calendar = Calendar();
  fs::create_directory(folder_);

  // /dev/stdout as a normal user: the output is a file root opened, which
  // that user could not open again.
  {
    SCOPED_TRACE("/dev/stdout");
    std::vector<std::string> asUser;
    if (IsRoot()) {
      fs::permissions(dir_.path(), fs::perms::others_exec, fs::perm_options::add);
      fs::permissions(program_.parent_path(), fs::perms::others_exec, fs::perm_options::add);
      fs::permissions(program_, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
      asUser = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    }
    const Outcome outcome = run({"--export-ics", "/dev/stdout"}, asUser);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_TRUE(outcome.out == calendar) << outcome.out.size() << " bytes of " << calendar.size();
  }
  {
    SCOPED_TRACE("a FIFO with a reader");
    const fs::path fifo = folder_ / "calendar.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The calendar fits into the FIFO's buffer: it is read once the program
    // is done.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Outcome outcome = run({"--export-ics", fifo.string()});
    const std::string received = ReadToEnd(reader);
    close(reader);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_TRUE(received == calendar) << received.size() << " bytes of " << calendar.size();
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
  if (IsRoot()) {
    SCOPED_TRACE("a device node, as /dev/null");
    const fs::path device = folder_ / "null";
    ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const Outcome outcome = run({"--export-ics", device.string()});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    struct stat status {};
    ASSERT_EQ(lstat(device.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(status.st_rdev, makedev(1, 3));
  }
  {
    SCOPED_TRACE("a link to nowhere, under a name that is no UTF-8");
    const fs::path link = folder_ / "caf\xe9.ics";
    fs::create_symlink("gone.ics", link);
    const Outcome outcome = run({"--export-ics", link.string()});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find("Could not write '" + (folder_ / "caf\\xE9.ics").string() +
                               "': it is a symbolic link to 'gone.ics', which does not exist."),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(fs::read_symlink(link), "gone.ics");
  }
}

TEST_F(ProgramFilesTest, RunsKilledHalfWayLeaveNothingOnceTheNextRunIsDone) {
  const std::string calendar = Calendar();
  constexpr int kKills = 30;

  {
    SCOPED_TRACE("--export-ics");
    const fs::path exports = folder_ / "exports";
    fs::create_directories(exports);
    const fs::path file = exports / "year.ics";
    KillRepeatedly(kKills, 40, [&](int) { return std::vector<std::string>{"--export-ics", file}; });
    const Outcome last = run({"--export-ics", file});
    EXPECT_EQ(last.exitStatus, 0) << last.err;
    EXPECT_EQ(NamesIn(exports), std::vector<std::string>{"year.ics"});
    EXPECT_TRUE(ReadFile(file) == calendar);
  }
  {
    SCOPED_TRACE("--create-database");
    const fs::path calendars = folder_ / "calendars";
    fs::create_directories(calendars);
    const auto name = [&](int i) { return (calendars / ("calendar-" + std::to_string(i) + ".mdb")).string(); };
    KillRepeatedly(kKills, 60, [&](int i) { return std::vector<std::string>{"--create-database", name(i)}; });
    const Outcome last = run({"--create-database", name(kKills)});
    EXPECT_EQ(last.exitStatus, 0) << last.err;
    // Only calendars are left, each whole: those whose kill came too late,
    // and the last one.
    const std::vector<std::string> names = NamesIn(calendars);
    EXPECT_NE(std::find(names.begin(), names.end(), "calendar-30.mdb"), names.end());
    for (const std::string& left : names) {
      SCOPED_TRACE(left);
      ASSERT_TRUE(left.starts_with("calendar-") && left.ends_with(".mdb"));
      SqliteFile file(calendars / left);
      EXPECT_EQ(file.value("PRAGMA integrity_check"), "ok");
      EXPECT_EQ(file.count("Dates") + file.count("Events") + file.count("EventDates"), 0);
    }
  }
}

TEST_F(ProgramFilesTest, AnOptionWordWhereTheFileBelongsIsAUsageErrorAndMakesNoFile) {
  workingFolder_ = folder_;
  fs::create_directory(folder_);
  const std::vector<std::vector<std::string>> wrong{{"--export-ics", "--year", "2027"},
                                                    {"--create-database", "--help"},
                                                    {"--update", "--driver", "X"},
                                                    {"--export-ics", "-v"}};
  for (const auto& arguments : wrong) {
    SCOPED_TRACE(arguments[1]);
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.out, "");
    ASSERT_EQ(Lines(outcome.err).size(), 1u) << outcome.err;
    EXPECT_NE(outcome.err.find("needs a FILE, not the option '" + arguments[1] + "'"), std::string::npos)
        << outcome.err;
  }
  EXPECT_EQ(NamesIn(folder_), std::vector<std::string>{});

  // After "--" the same word is the FILE.
  const Outcome named = run({"--export-ics", "--", "--year"});
  EXPECT_EQ(named.exitStatus, 0) << named.err;
  EXPECT_EQ(NamesIn(folder_), std::vector<std::string>{"--year"});
}

// `--update FILE | head -n1`: the update commits, then its next line meets a
// pipe nobody reads; that is reported and the status is 1, not a death by
// SIGPIPE. The test holds the calendar locked until it has read the first
// line and closed the pipe, so the rest is written only after that.
TEST_F(ProgramFilesTest, AnUpdateWhoseReaderStopsAfterTheFirstLineCommitsAndReportsIt) {
  fs::create_directory(database_.parent_path());
  ASSERT_EQ(run({"--create-database", database_.string()}).exitStatus, 0);
  SqliteFile holder(database_);
  holder.execute("BEGIN EXCLUSIVE");

  standardOutput_ = StandardOutput::Pipe;
  const pid_t child = start({"--update", database_.string()});
  std::string firstLine;
  for (char c = 0; c != '\n' && read(outputReader_, &c, 1) == 1;) firstLine += c;
  close(outputReader_);
  holder.execute("COMMIT");
  const Outcome outcome = finish(child);

  EXPECT_EQ(firstLine, kPleaseWait + "\n");
  EXPECT_EQ(outcome.exitStatus, 1) << outcome.err;
  EXPECT_NE(outcome.err.find("the program reading it stopped reading"), std::string::npos) << outcome.err;
  EXPECT_NE(errorLog().find("In module: main.Update\r\n"), std::string::npos) << errorLog();
  EXPECT_EQ(SqliteFile(database_).count("Dates"), 365);
}

}  // namespace
}  // namespace dadarivo::app
