// The program keeping the parish's year: its settings file and options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "support/scoped_environment.h"
#include "support/sqlite_file.h"

namespace dadarivo::app {
namespace {

using testing::SqliteFile;

class ProgramParishTest : public ProgramTest {
 protected:
  // Writes the user's settings file, where the program looks for it.
  std::filesystem::path writeSettings(const std::string& text) {
    const auto file = dir_ / "config" / "Feastbook Desktop Calendar" / "dadarivo11.conf";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  testing::ScopedEnvironment configHome_{"XDG_CONFIG_HOME", (dir_ / "config").string()};
};

TEST_F(ProgramParishTest, AMalformedSettingsFileIsRefusedBeforeAnythingIsWritten) {
  const auto settings = writeSettings("[calendar]\nobserved = true\ncolours = purple\n");
  std::filesystem::create_directory(database_.parent_path());
  ASSERT_EQ(run({"--create-database", database_.string()}).exitStatus, 0) << "it writes no year: not read";
  const std::string before = ReadFile(database_);
  const auto exported = dir_ / "year.ics";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--update", database_.string()}, {"--export-ics", exported.string()},
        {"--colours", "rose", "--export-ics", exported.string()}}) {
    SCOPED_TRACE(arguments.front());
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "dadarivo11: the settings file '" + settings.string() +
                               "' line 3: unknown colour scheme 'purple' (the schemes are 'default', "
                               "'blue-advent' and 'rose'). Try 'dadarivo11 --help'.\n");
  }
  EXPECT_EQ(ReadFile(database_), before);
  EXPECT_FALSE(std::filesystem::exists(exported));
  EXPECT_FALSE(std::filesystem::exists(program_.parent_path() / "error.log"));
}

}  // namespace
}  // namespace dadarivo::app
