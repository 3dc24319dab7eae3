#include "ical/calendar_export.h"
#include "ical/calendar_file.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "expected_events.h"
#include "platform/whole_file.h"
#include "support/reporting_harness.h"
#include "support/temp_dir.h"
#include "yeardata/built_in_year.h"

namespace dadarivo::testing {
namespace {

namespace fs = std::filesystem;

const std::string kCalendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets the umask for one test and puts the old one back.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

class CalendarFileTest : public ::testing::Test {
 protected:
  TempDir folder;
  ReportingHarness harness;
  std::ostringstream standardOutput;

  bool Write(const fs::path& file) {
    return ical::WriteCalendarFile(file, kCalendar, harness.reporter, standardOutput);
  }
};

TEST_F(CalendarFileTest, WritesTheWholeTextUnderItsName) {
  const Umask mask(022);
  ASSERT_TRUE(Write(folder / "church.ics"));
  EXPECT_EQ(Contents(folder / "church.ics"), kCalendar);
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"church.ics"});
  EXPECT_EQ(fs::status(folder / "church.ics").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(harness.logText(), "");
  EXPECT_EQ(standardOutput.str(), "");
}

TEST_F(CalendarFileTest, ReplacesAnOlderFile) {
  std::ofstream(folder / "church.ics") << "an older calendar that was much longer than the new one";
  ASSERT_TRUE(Write(folder / "church.ics"));
  EXPECT_EQ(Contents(folder / "church.ics"), kCalendar);
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"church.ics"});
}

TEST_F(CalendarFileTest, ADashMeansStandardOutput) {
  ASSERT_TRUE(Write("-"));
  EXPECT_EQ(standardOutput.str(), kCalendar);
  EXPECT_FALSE(fs::exists("-"));
}

TEST_F(CalendarFileTest, AFailedWriteLeavesNoFileAndIsReportedOnce) {
  fs::create_directory(folder / "a folder");
  std::ofstream(folder / "plain file") << "x";
  const struct {
    const char* what;
    fs::path file;
    const char* number;
  } cases[] = {
      {"folder missing", folder / "missing" / "church.ics", "76"},
      {"parent is a file", folder / "plain file" / "church.ics", "76"},
      {"name is a folder", folder / "a folder", "75"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReportingHarness reporting;
    EXPECT_FALSE(ical::WriteCalendarFile(c.file, kCalendar, reporting.reporter, standardOutput));
    EXPECT_EQ(reporting.loggedProcedures(), std::vector<std::string>{"basCalendarExport.WriteCalendarFile"});
    EXPECT_NE(reporting.logText().find("Error Number: " + std::string(c.number)), std::string::npos)
        << reporting.logText();
    ASSERT_EQ(reporting.presenter.messages.size(), 1u);
    EXPECT_NE(ToUtf8(reporting.presenter.messages[0].text).find(c.file.filename().string()), std::string::npos);
    // Nothing beside what was there before: no temporary file left behind.
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"a folder", "plain file"}));
    EXPECT_TRUE(fs::is_empty(folder / "a folder"));
  }
}

// What `write` returns, run as a user the folder permissions hold: this
// process's user, or when that is root (who may write into any folder) the
// user nobody, in a child process; `forThatUser` is given to that user first.
bool AsAnOrdinaryUser(const fs::path& forThatUser, const std::function<bool()>& write) {
  if (::geteuid() != 0) return write();
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr || ::chown(forThatUser.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
    ADD_FAILURE() << "the user nobody cannot be had";
    return true;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    const bool becameNobody =
        ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
    ::_exit(!becameNobody ? 2 : write() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << "the child as nobody ended with " << status;
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST_F(CalendarFileTest, AFolderThatCannotBeWrittenIsReported) {
  // Everyone may go through the test's folder; no one but root may write
  // into "locked".
  const fs::perms readAndGoThrough = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(folder.path(), readAndGoThrough | fs::perms::owner_write);
  fs::create_directory(folder / "locked");
  fs::permissions(folder / "locked", readAndGoThrough);
  EXPECT_FALSE(AsAnOrdinaryUser(harness.dir.path(), [&] { return Write(folder / "locked" / "church.ics"); }));
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basCalendarExport.WriteCalendarFile"});
  EXPECT_NE(harness.logText().find("Error Number: 70\r\n"), std::string::npos) << harness.logText();
  EXPECT_TRUE(fs::is_empty(folder / "locked"));
}

// A file that takes the name after the export looked is never replaced: the
// step that gives the calendar its name refuses it.
TEST_F(CalendarFileTest, AFileThatAppearsWhileTheCalendarIsWrittenIsKept) {
  const fs::path file = folder / "church.ics";
  platform::WholeFileSeams().beforePlacing = [&] { std::ofstream(file) << "theirs"; };
  const bool written = Write(file);
  platform::WholeFileSeams() = {};

  EXPECT_FALSE(written);
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basCalendarExport.WriteCalendarFile"});
  EXPECT_NE(harness.logText().find("Error Number: 58"), std::string::npos) << harness.logText();
  EXPECT_EQ(Contents(file), "theirs");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"church.ics"});
}

TEST_F(CalendarFileTest, AStandardOutputThatFailsIsReported) {
  standardOutput.setstate(std::ios::badbit);
  EXPECT_FALSE(Write("-"));
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basCalendarExport.WriteCalendarFile"});
  EXPECT_NE(harness.logText().find("Error Number: 57"), std::string::npos) << harness.logText();
}

TEST_F(CalendarFileTest, ExportsAYearToAFile) {
  const yeardata::ChurchYear year = yeardata::LoadBuiltInYear();
  ASSERT_TRUE(ical::ExportYearToFile(year, 2011, folder / "church.ics", harness.reporter, standardOutput));
  EXPECT_EQ(Contents(folder / "church.ics"), ical::ExportYearAsICalendar(year, 2011));
  EXPECT_EQ(harness.logText(), "");
}

TEST_F(CalendarFileTest, AYearThatCannotBeExportedWritesNothing) {
  std::ofstream(folder / "church.ics") << "the calendar exported before";
  EXPECT_FALSE(ical::ExportYearToFile({Day("2/29/2011", yeardata::Colour::Green, {{"A", ""}})}, 2011,
                                      folder / "church.ics", harness.reporter, standardOutput));
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basCalendarExport.ExportYearAsICalendar"});
  EXPECT_EQ(Contents(folder / "church.ics"), "the calendar exported before");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"church.ics"});
}

}  // namespace
}  // namespace dadarivo::testing
