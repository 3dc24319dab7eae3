// What the exit status and the output promise: success only when the work is
// done and nothing was reported, output that does not arrive is a failure,
// "--" ends the options, and a new calendar appears whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar_db/calendar_schema.h"
#include "program_fixture.h"
#include "support/sqlite_file.h"

namespace dadarivo::app {
namespace {

using testing::SqliteFile;

std::vector<std::string> FolderContents(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A link to an event that does not exist is reported and passed over; the
// run completes, says how many errors it reported and exits with 3.
TEST_F(ProgramTest, ARunThatCompletedWithReportedErrorsSaysSoAndExitsWithThree) {
  std::filesystem::create_directory(database_.parent_path());
  db::CreateCalendarDatabase(database_);
  SqliteFile(database_).execute("INSERT INTO EventDates (EventId, EventDate) VALUES (9999, '2011-01-06')");

  const Outcome outcome = run({"--update", database_.string()});

  EXPECT_EQ(outcome.exitStatus, 3);
  EXPECT_EQ(Lines(outcome.out),
            (std::vector<std::string>{
                kPleaseWait, kCompleted,
                "365 days inserted, 0 days updated, 0 days already right, 72 events added, 0 events already present; "
                "1 error reported."}));
  EXPECT_NE(outcome.err.find("Application Error"), std::string::npos) << outcome.err;
  EXPECT_EQ(SqliteFile(database_).count("Events"), 72);
}

TEST_F(ProgramTest, OutputThatCannotBeWrittenIsAFailure) {
  std::filesystem::create_directory(database_.parent_path());
  db::CreateCalendarDatabase(database_);
  const std::vector<std::vector<std::string>> commands{
      {"--help"}, {"--version"}, {"--export-ics", "-"}, {"--update", database_.string()}};
  for (const StandardOutput where : {StandardOutput::Full, StandardOutput::Closed, StandardOutput::BrokenPipe}) {
    standardOutput_ = where;
    for (const auto& arguments : commands) {
      SCOPED_TRACE(arguments.front() + (where == StandardOutput::Full     ? " >/dev/full"
                                        : where == StandardOutput::Closed ? " >&-"
                                                                          : " | (reader gone)"));
      std::filesystem::remove(program_.parent_path() / "error.log");
      const Outcome outcome = run(arguments);
      EXPECT_EQ(outcome.exitStatus, 1) << outcome.err;
      EXPECT_NE(outcome.err.find("could not"), std::string::npos) << outcome.err;
      EXPECT_NE(errorLog().find("tandard output"), std::string::npos) << errorLog();
    }
  }
  // The update stopped before it touched the calendar.
  EXPECT_EQ(SqliteFile(database_).count("Dates"), 0);
}

TEST_F(ProgramTest, DoubleDashEndsTheOptions) {
  workingFolder_ = dir_ / "";
  const Outcome created = run({"--create-database", "--", "-new.mdb"});
  EXPECT_EQ(created.exitStatus, 0) << created.err;
  ASSERT_TRUE(std::filesystem::is_regular_file(dir_ / "-new.mdb"));

  const Outcome updated = run({"--update", "--", "-new.mdb"});
  EXPECT_EQ(updated.exitStatus, 0) << updated.err;
  EXPECT_EQ(SqliteFile(dir_ / "-new.mdb").count("Dates"), 365);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "--"));

  const Outcome exported = run({"--year", "2027", "--export-ics", "--", "-"});
  EXPECT_EQ(exported.exitStatus, 0) << exported.err;
  EXPECT_NE(exported.out.find("X-WR-CALNAME:Church year 2027"), std::string::npos);
}

// Whatever stands at the name stays as it is: a file, or a link that leads
// nowhere (it is not followed to make its target).
TEST_F(ProgramTest, CreateDatabaseNeverReplacesWhatIsThere) {
  const auto folder = database_.parent_path();
  std::filesystem::create_directory(folder);
  { std::ofstream(folder / "file.mdb") << "not to be lost"; }
  std::filesystem::create_symlink(folder / "target.mdb", folder / "link.mdb");

  for (const char* name : {"file.mdb", "link.mdb"}) {
    SCOPED_TRACE(name);
    const Outcome outcome = run({"--create-database", (folder / name).string()});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find("already exists"), std::string::npos) << outcome.err;
  }
  {
    std::ifstream kept(folder / "file.mdb");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not to be lost");
  }
  EXPECT_EQ(FolderContents(folder), (std::vector<std::string>{"file.mdb", "link.mdb"}));
}

// The files the program may write are limited to 8 KiB, less than an empty
// calendar needs, so creating it fails half-way: with the limit's signal
// ignored the write fails and is reported; with it, the program is killed.
TEST_F(ProgramTest, ACreationThatFailsOrIsKilledHalfWayLeavesNoCalendar) {
  const auto folder = database_.parent_path();
  std::filesystem::create_directory(folder);
  const std::vector<std::string> limited{"sh", "-c", "trap '' XFSZ; exec prlimit --fsize=8192 \"$@\"", "sh"};
  const Outcome failed = run({"--create-database", database_.string()}, limited);
  EXPECT_EQ(failed.exitStatus, 1) << failed.err;
  EXPECT_NE(errorLog().find("In module: main.CreateDatabase\r\n"), std::string::npos) << errorLog();
  EXPECT_TRUE(FolderContents(folder).empty());

  const std::vector<std::string> killing{"prlimit", "--fsize=8192"};
  const Outcome killed = run({"--create-database", database_.string()}, killing);
  EXPECT_NE(killed.exitStatus, 0);
  EXPECT_FALSE(std::filesystem::exists(database_));

  // The next try is not hindered by what the killed one left.
  const Outcome again = run({"--create-database", database_.string()});
  EXPECT_EQ(again.exitStatus, 0) << again.err;
  EXPECT_EQ(SqliteFile(database_).count("Dates"), 0);
}

TEST_F(ProgramTest, ACreationInAMissingFolderLeavesNothing) {
  const auto file = dir_ / "missing" / "new.mdb";
  const Outcome outcome = run({"--create-database", file.string()});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
}  // namespace dadarivo::app
