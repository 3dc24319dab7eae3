#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

// Writing the user's files whole or not at all. Every failure throws
// errors::ProgramError in plain words about the user's file or folder (see
// file_failure.h); whatever fails, nothing half-made is left under the
// user's name.
//
// Unfinished work lives either in an unnamed file (O_TMPFILE, where the
// file system has it) or in a hidden work folder beside the file,
// ".dadarivo11-work-XXXXXX", which the writing process holds locked. A work
// folder that no living process holds (its writer was killed) is removed by
// the next write into that folder.
namespace dadarivo::platform {

// Writes `bytes` to what `file` names:
// - nothing there: a new file appears whole (0666 less the umask), or not at
//   all; a name that appears meanwhile is never replaced;
// - a regular file, also one reached through symbolic links: it is replaced
//   whole, with its permission bits (and its owner and group where this user
//   may set them); its other hard links, if any, keep the earlier content.
//   A file this user may not write is refused;
// - a FIFO, a device, or a name of the program's standard output
//   ("/dev/stdout", "/dev/fd/N"): written through, never replaced; a FIFO
//   that nobody reads is refused at once;
// - a folder, a socket or a symbolic link that leads nowhere: refused.
void WriteFileWhole(const std::filesystem::path& file, std::string_view bytes);

// Makes the new file `file`: `build` makes it at the path it is given, in the
// work folder beside `file` (it may put more files, such as a journal, beside
// it there), and the result is then moved to `file` in one step that never
// replaces anything. Whatever stands at `file` (even a link that leads
// nowhere) is refused, before and at the move. A failure of `build` is
// passed on, with the work path in its words told as `file`.
void CreateFileWhole(const std::filesystem::path& file,
                     const std::function<void(const std::filesystem::path& workPath)>& build);

// The steps tests may change, to show what happens between them.
struct WholeFileTestSeams {
  // Runs after every check, right before the file is put at its name.
  std::function<void()> beforePlacing;
  // Stage in the work folder, as where the file system has no unnamed files.
  bool withoutUnnamedFiles = false;
};
WholeFileTestSeams& WholeFileSeams();

}  // namespace dadarivo::platform
