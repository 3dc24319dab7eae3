// What the tests of writing whole share: what a folder holds, to compare
// before and after a write, and the refusal a write ends in.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "errors/program_error.h"
#include "platform/whole_file.h"

namespace dadarivo::testing {

inline const std::string kBytes = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";

inline void Put(const std::filesystem::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary) << content;
}

// The failure `work` throws, as the report shows it; empty when it throws none.
struct Refusal {
  std::int32_t number = 0;
  std::string words;
};
inline Refusal RefusalOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const errors::ProgramError& failure) {
    return {failure.number(), failure.what()};
  }
  return {};
}

// Every name, its kind, permissions, link count and content.

struct Entry {
  std::filesystem::file_type kind = std::filesystem::file_type::none;
  std::filesystem::perms permissions = std::filesystem::perms::none;
  std::uintmax_t links = 0;
  std::string content;  // of a regular file; the target of a symbolic link
  friend bool operator==(const Entry&, const Entry&) = default;
  friend void PrintTo(const Entry& entry, std::ostream* out) {
    *out << "{kind " << static_cast<int>(entry.kind) << ", mode " << std::oct << static_cast<int>(entry.permissions)
         << std::dec << ", links " << entry.links << ", \"" << entry.content << "\"}";
  }
};

using Snapshot = std::map<std::string, Entry>;

inline std::string ContentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every name below `folder`, relative to it.
inline Snapshot SnapshotOf(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  Snapshot snapshot;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const fs::file_status status = it->symlink_status();
    Entry entry{status.type(), status.permissions(), 0, {}};
    if (status.type() == fs::file_type::regular) {
      entry.links = fs::hard_link_count(it->path());
      entry.content = ContentOf(it->path());
    } else if (status.type() == fs::file_type::symlink) {
      entry.content = fs::read_symlink(it->path()).generic_string();
    }
    snapshot[it->path().lexically_relative(folder).generic_string()] = entry;
  }
  return snapshot;
}

// The tests run with both ways of staging the new content: an unnamed file
// (where the system has them) and a file in a work folder.
class StagingTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { platform::WholeFileSeams().withoutUnnamedFiles = GetParam(); }
  void TearDown() override { platform::WholeFileSeams() = {}; }
};

inline std::string StagingName(const ::testing::TestParamInfo<bool>& staging) {
  return staging.param ? "InAWorkFolder" : "Unnamed";
}

}  // namespace dadarivo::testing
