// The built program, run as a user would from a folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace dadarivo::app {

struct Outcome {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline const std::string kPleaseWait = "Updating the database...please wait.";
inline const std::string kCompleted = "Update completed!  Please click Finish to end the update.";

// A copy of the program in a fresh folder, so its error.log lands there.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(program_.parent_path());
    std::filesystem::copy_file(DADARIVO11_PATH, program_);
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
  }

  // Starts the program (under `launcher`, such as strace, when given) with
  // its output going to files (standard output as `standardOutput_` says),
  // in the folder `workingFolder_`.
  pid_t start(const std::vector<std::string>& arguments, const std::vector<std::string>& launcher = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (standardOutput_ == StandardOutput::Pipe || standardOutput_ == StandardOutput::BrokenPipe) {
      if (pipe2(pipeEnds, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
      posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
      if (standardOutput_ == StandardOutput::BrokenPipe) {
        close(pipeEnds[0]);
      } else {
        outputReader_ = pipeEnds[0];
      }
    } else if (standardOutput_ == StandardOutput::Full) {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    } else if (standardOutput_ == StandardOutput::Closed) {
      posix_spawn_file_actions_addclose(&actions, 1);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workingFolder_.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder_.c_str());
    std::vector<std::string> argv = launcher;
    argv.push_back(program_.string());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (auto& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawnp(&child, pointers.front(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[1] != -1) close(pipeEnds[1]);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv.front();
      return 0;
    }
    return child;
  }

  Outcome finish(pid_t child) {
    Outcome outcome;
    if (child == 0) return outcome;
    int status = 0;
    waitpid(child, &status, 0);
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (standardOutput_ == StandardOutput::ToFile) outcome.out = ReadFile(outPath_);
    outcome.err = ReadFile(errPath_);
    return outcome;
  }

  Outcome run(const std::vector<std::string>& arguments, const std::vector<std::string>& launcher = {}) {
    return finish(start(arguments, launcher));
  }

  // The window module at its place beside the program, as the build and an
  // installed tree have it; returns where the copy lies.
  std::filesystem::path addWindowModule() {
    const std::filesystem::path built(DADARIVO11_WINDOW_MODULE_PATH);
    const auto relative = built.lexically_relative(std::filesystem::path(DADARIVO11_PATH).parent_path());
    const auto copy = program_.parent_path() / relative;
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(built, copy);
    return copy;
  }

  std::string errorLog() const { return ReadFile(program_.parent_path() / "error.log"); }

  // Pipe: the test reads what the program writes from `outputReader_` (and
  // closes it); BrokenPipe: a pipe whose reader has gone before the start.
  enum class StandardOutput { ToFile, Full, Closed, Pipe, BrokenPipe };
  StandardOutput standardOutput_ = StandardOutput::ToFile;
  int outputReader_ = -1;
  std::filesystem::path workingFolder_;

  dadarivo::testing::TempDir dir_;
  std::filesystem::path program_ = dir_ / "bin" / "dadarivo11";
  std::filesystem::path outPath_ = dir_ / "stdout.txt";
  std::filesystem::path errPath_ = dir_ / "stderr.txt";
  std::filesystem::path database_ = dir_ / "calendar data" / "dbcalndr.mdb";
};

}  // namespace dadarivo::app
