// Writing and creating files whole, on every system: each case is judged by
// what the folder holds afterwards.
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "errors/program_error.h"
#include "platform/file_failure.h"
#include "platform/file_steps.h"
#include "whole_file_test_support.h"
#include "support/temp_dir.h"

namespace dadarivo::platform {
namespace {

namespace fs = std::filesystem;
using testing::ContentOf;
using testing::kBytes;
using testing::Put;
using testing::Refusal;
using testing::RefusalOf;
using testing::Snapshot;
using testing::SnapshotOf;

class WholeFileTest : public testing::StagingTest {
 protected:
  testing::TempDir folder;
};

INSTANTIATE_TEST_SUITE_P(Staging, WholeFileTest, ::testing::Values(false, true), testing::StagingName);

TEST_P(WholeFileTest, WritesANewFileOrReplacesARegularOneAndRefusesTheRest) {
  struct Case {
    const char* what;
    fs::path name;  // relative to the folder
    std::function<void(const fs::path&)> arrange;
    std::int32_t refusedWith;  // 0: written
    const char* words;         // in the refusal
  };
  const Case cases[] = {
      {"a new name", "new.ics", [](const fs::path&) {}, 0, ""},
      {"a regular file", "old.ics", [](const fs::path& in) { Put(in / "old.ics", "an older, longer calendar"); }, 0,
       ""},
      {"a folder", "year.ics", [](const fs::path& in) { fs::create_directory(in / "year.ics"); }, 75,
       "is a folder. It is left as it is"},
      {"a missing folder", fs::path("missing") / "year.ics", [](const fs::path&) {}, 76, "does not exist"},
      {"a file where a folder belongs", fs::path("plain") / "year.ics",
       [](const fs::path& in) { Put(in / "plain", "x"); }, 76, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir in;
    c.arrange(in.path());
    const Snapshot before = SnapshotOf(in.path());
    const Refusal refusal = RefusalOf([&] { WriteFileWhole(in / c.name, kBytes); });
    Snapshot expected = before;
    if (c.refusedWith == 0) {
      EXPECT_EQ(refusal.words, "");
      Snapshot::mapped_type& entry = expected[c.name.generic_string()];
      entry.kind = fs::file_type::regular;
      entry.links = 1;
      entry.content = kBytes;
      entry.permissions = fs::status(in / c.name).permissions();  // checked by the POSIX tests
    } else {
      EXPECT_EQ(refusal.number, c.refusedWith) << refusal.words;
      EXPECT_NE(refusal.words.find(c.words), std::string::npos) << refusal.words;
      EXPECT_NE(refusal.words.find(c.name.filename().string()), std::string::npos) << refusal.words;
    }
    EXPECT_EQ(SnapshotOf(in.path()), expected);
  }
}

TEST_P(WholeFileTest, CreatesANewFileFromWhatTheBuildMakesAndNeverReplaces) {
  const fs::path file = folder / "calendar.db";
  CreateFileWhole(file, [](const fs::path& work) { Put(work, kBytes); });
  EXPECT_EQ(SnapshotOf(folder.path()).size(), 1u);
  EXPECT_EQ(ContentOf(file), kBytes);

  bool built = false;
  const Refusal refusal = RefusalOf([&] { CreateFileWhole(file, [&](const fs::path&) { built = true; }); });
  EXPECT_EQ(refusal.number, 58);
  EXPECT_NE(refusal.words.find("calendar.db': it already exists"), std::string::npos) << refusal.words;
  EXPECT_FALSE(built);
  EXPECT_EQ(ContentOf(file), kBytes);
}

// A failing build leaves nothing, and its words name the user's file, not
// the hidden work path.
TEST_P(WholeFileTest, AFailedBuildLeavesNothingAndIsToldAboutTheUsersFile) {
  const fs::path file = folder / "calendar.db";
  const Refusal refusal = RefusalOf([&] {
    CreateFileWhole(file, [](const fs::path& work) {
      Put(work, "half");
      Put(work.string() + "-journal", "half");
      throw errors::ProgramError(61, u"The disk is full while writing '" + PathText(work) + u"'.");
    });
  });
  EXPECT_EQ(refusal.number, 61);
  EXPECT_EQ(refusal.words, "The disk is full while writing '" + file.string() + "'.");
  EXPECT_TRUE(SnapshotOf(folder.path()).empty());
}

// The step that puts the file at its name never replaces what appeared there
// after the checks, nor a file that took the place of the one it replaces.
TEST_P(WholeFileTest, WhatTakesTheNameBeforeThePlacingIsNeverReplaced) {
  const auto write = [](const fs::path& file) { WriteFileWhole(file, kBytes); };
  struct Case {
    const char* what;
    const char* before;  // the content at the name before, if any
    std::function<void(const fs::path&)> placeIt;
    std::int32_t number;
    const char* words;
  };
  const Case cases[] = {
      {"a new file", nullptr, write, 58, "appeared while the file was being made"},
      {"a replacement", "the older calendar", write, 75, "was replaced by something else"},
      {"a creation", nullptr,
       [](const fs::path& file) { CreateFileWhole(file, [](const fs::path& work) { Put(work, kBytes); }); }, 58,
       "appeared while the file was being made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir in;
    const fs::path file = in / "year.ics";
    if (c.before) Put(file, c.before);
    // Another program puts its own file at the name, as a new file.
    WholeFileSeams().beforePlacing = [&] {
      Put(in / "theirs", "theirs");
      fs::rename(in / "theirs", file);
    };
    const Refusal refusal = RefusalOf([&] { c.placeIt(file); });
    WholeFileSeams().beforePlacing = nullptr;
    EXPECT_EQ(refusal.number, c.number) << refusal.words;
    EXPECT_NE(refusal.words.find(c.words), std::string::npos) << refusal.words;
    const Snapshot after = SnapshotOf(in.path());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.begin()->second.content, "theirs");
  }
}

// A work folder whose writer is gone (nothing holds it) goes with the next
// write in that folder.
TEST_P(WholeFileTest, TheNextWriteRemovesWhatAKilledWriterLeft) {
  for (const char* name : {".dadarivo11-work-k1ll3d", ".dadarivo11-work-0ther1"}) {
    fs::create_directory(folder / name);
    Put(folder / name / "new", "half a calendar");
    Put(folder / name / "new-journal", "its journal");
  }
  Put(folder / ".dadarivo11-new-12345", "not a work folder: kept");

  WriteFileWhole(folder / "year.ics", kBytes);

  const Snapshot after = SnapshotOf(folder.path());
  EXPECT_EQ(after.size(), 2u);
  EXPECT_EQ(after.at("year.ics").content, kBytes);
  EXPECT_EQ(after.at(".dadarivo11-new-12345").content, "not a work folder: kept");
}

// While a writer holds its work folder (here: this process, as another one
// would), no sweep takes it; once it lets go, the folder is gone.
TEST_P(WholeFileTest, AWorkFolderInUseIsNeverSwept) {
  {
    const WorkFolder working(folder.path(), folder / "year.ics", FileAction::Write);
    Put(working.path() / "part", "being written");
    SweepAbandonedWorkFolders(folder.path());
    WriteFileWhole(folder / "other.ics", kBytes);
    EXPECT_EQ(ContentOf(working.path() / "part"), "being written");
  }
  const Snapshot after = SnapshotOf(folder.path());
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after.begin()->first, "other.ics");
}

}  // namespace
}  // namespace dadarivo::platform
