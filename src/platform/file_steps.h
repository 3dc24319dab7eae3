#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/file_failure.h"

// The steps on named files that writing whole is made of, one implementation
// for each system (file_steps_posix.cpp, file_steps_win32.cpp).
namespace dadarivo::platform {

inline constexpr std::string_view kWorkFolderPrefix = ".dadarivo11-work-";

// A hidden folder ".dadarivo11-work-XXXXXX" in `folder`, beside the user's
// `file`, where unfinished work lives. This process holds it locked while the
// object lives (an flock on POSIX, an open handle that allows no one else in
// on Windows); it is removed with everything in it when the object goes.
class WorkFolder {
 public:
  WorkFolder(const std::filesystem::path& folder, const std::filesystem::path& file, FileAction action);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Hold;
  std::filesystem::path path_;
  std::unique_ptr<Hold> hold_;
};

// Removes the work folders in `folder` that no living process holds: what a
// killed writer left. A folder another user owns, or one that cannot be
// locked, is left alone; nothing here ever fails the caller.
void SweepAbandonedWorkFolders(const std::filesystem::path& folder) noexcept;

// Whether anything at all stands at `path`, a link that leads nowhere too.
// A path that cannot be looked at is reported about `file`.
bool NameIsTaken(const std::filesystem::path& path, const std::filesystem::path& file, FileAction action);

// Gives `from` the name `to` in one step that never replaces what stands at
// `to` (reported as FileProblem::AppearedMeanwhile).
void MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, FileAction action);

// The folder that holds `file` ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);

}  // namespace dadarivo::platform
