#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "wizard_core/database_file.h"

namespace dadarivo::testing {
namespace {

#ifdef _WIN32
TEST(DefaultDatabasePath, IsWhereTheCalendarInstallsIt) {
  EXPECT_EQ(ToUtf8(wizard_core::DefaultDatabasePath()), "C:\\Program Files\\Feastbook Desktop Calendar\\dbcalndr.mdb");
}
#else
// The XDG base directory rules: XDG_DATA_HOME when it is an absolute path,
// else ~/.local/share.
TEST(DefaultDatabasePath, LiesInTheUsersDataFolder) {
  const struct {
    const char* what;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
  } cases[] = {
      {"XDG_DATA_HOME", "/srv/data home", "/home/anna", "/srv/data home/Feastbook Desktop Calendar/dbcalndr.mdb"},
      {"unset", std::nullopt, "/home/anna", "/home/anna/.local/share/Feastbook Desktop Calendar/dbcalndr.mdb"},
      {"empty", "", "/home/anna", "/home/anna/.local/share/Feastbook Desktop Calendar/dbcalndr.mdb"},
      {"relative", "data", "/home/anna", "/home/anna/.local/share/Feastbook Desktop Calendar/dbcalndr.mdb"},
      {"no home either", std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(ToUtf8(wizard_core::DefaultDatabasePath()), c.expected);
  }
}

// A folder whose name is no UTF-8 (Latin-1 "é") still leads to its file.
TEST(DefaultDatabasePath, KeepsANameThatIsNoUtf8) {
  TempDir dir;
  const std::filesystem::path dataHome = dir / "caf\xE9";
  ScopedEnvironment environment("XDG_DATA_HOME", dataHome.string());
  const auto file = dataHome / "Feastbook Desktop Calendar" / "dbcalndr.mdb";
  std::filesystem::create_directories(file.parent_path());
  { std::ofstream(file) << "x"; }
  EXPECT_TRUE(wizard_core::IsExistingFile(wizard_core::DefaultDatabasePath()));
}
#endif

TEST(IsExistingFile, OnlyARegularFileOrALinkToOneCounts) {
  TempDir dir;
  const auto file = dir / "dbcalndr.mdb";
  { std::ofstream(file) << "x"; }
  std::filesystem::create_directory(dir / "folder.mdb");
  EXPECT_TRUE(wizard_core::IsExistingFile(file.u16string()));
  EXPECT_FALSE(wizard_core::IsExistingFile((dir / "folder.mdb").u16string()));
  EXPECT_FALSE(wizard_core::IsExistingFile((dir / "missing.mdb").u16string()));
  EXPECT_FALSE(wizard_core::IsExistingFile(Text()));
#ifndef _WIN32
  std::filesystem::create_symlink(file, dir / "link.mdb");
  std::filesystem::create_symlink(dir / "missing.mdb", dir / "broken.mdb");
  EXPECT_TRUE(wizard_core::IsExistingFile((dir / "link.mdb").u16string()));
  EXPECT_FALSE(wizard_core::IsExistingFile((dir / "broken.mdb").u16string()));
#endif
}

}  // namespace
}  // namespace dadarivo::testing
