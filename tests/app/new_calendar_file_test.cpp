#include "app/new_calendar_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "platform/whole_file.h"
#include "support/sqlite_file.h"
#include "support/temp_dir.h"

namespace dadarivo::app {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST(CreateCalendarFileTest, MakesAnEmptyCalendarAndNothingBesideIt) {
  testing::TempDir folder;
  CreateCalendarFile(folder / "calendar.mdb");
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"calendar.mdb"});
  testing::SqliteFile file(folder / "calendar.mdb");
  EXPECT_EQ(file.count("Dates") + file.count("Events") + file.count("EventDates"), 0);
}

// The move into place never replaces: a file that takes the name after the
// check that nothing is there stays as it is.
TEST(CreateCalendarFileTest, AFileThatAppearsBeforeTheMoveIsKept) {
  testing::TempDir folder;
  const fs::path file = folder / "calendar.mdb";
  platform::WholeFileSeams().beforePlacing = [&] { std::ofstream(file) << "theirs"; };
  std::int32_t number = 0;
  try {
    CreateCalendarFile(file);
  } catch (const errors::ProgramError& failure) {
    number = failure.number();
  }
  platform::WholeFileSeams() = {};

  EXPECT_EQ(number, errors::number::kFileAlreadyExists);
  EXPECT_EQ(ReadFile(file), "theirs");
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"calendar.mdb"});
}

}  // namespace
}  // namespace dadarivo::app
