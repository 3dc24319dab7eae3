#pragma once

#include <filesystem>

#include "common/text.h"

// Why writing a file failed, told in plain words: the one place where a
// system's error codes become the reports the user reads. Each report names
// the user's own file or folder, never a hidden name the program works with.
namespace dadarivo::platform {

enum class FileProblem {
  Missing,            // the place (a file or a folder) is not there
  PathNotFolder,      // a part of the path is a file, not a folder
  NoPermission,       // the user may not write there
  ReadOnlyDisk,       // the disk is mounted read-only
  DiskFull,           // no space left, or the user's quota is used up
  TooLarge,           // larger than the file system or the process's limit allows
  NameTooLong,        // a name longer than the system takes
  LinkLoop,           // symbolic links that lead in a circle
  Exists,             // something stands at the name, and stays
  AppearedMeanwhile,  // something took the name while the file was written
  ChangedMeanwhile,   // the file at the name was replaced while it was written
  IsFolder,           // a folder stands at the name
  DanglingLink,       // a symbolic link that leads nowhere stands at the name
  Unwritable,         // a kind of file nothing can be written to (a socket)
  InUse,              // the system uses it (a mount point, a running program)
  NoReader,           // a FIFO that no program reads from
  ReaderGone,         // the program reading a FIFO or pipe stopped reading
  DeviceError,        // the disk or device failed
  NotOpen,            // a descriptor name (/dev/fd/N) the program has not open for writing
  Other,              // anything else, in the system's own words
};

// What was being done with the user's file.
enum class FileAction { Write, Create };

// The failure as it is reported; `place` is the file or folder the problem
// is about, `detail` the system's words for FileProblem::Other or the target
// of a dangling link.
struct FileFailure {
  FileProblem problem = FileProblem::Other;
  std::filesystem::path place;
  bool placeIsFolder = false;
  Text detail;
};

// Throws errors::ProgramError with the run-time error number that matches
// the problem and a sentence such as "Could not write 'a/b.ics': the folder
// 'a' does not exist."
[[noreturn]] void ThrowFileFailure(FileAction action, const std::filesystem::path& file, const FileFailure& failure);

// The system's error code (errno, or GetLastError on Windows) as a problem;
// FileProblem::Other when it has no plain words of its own here.
FileProblem ProblemOfSystemError(long code);
// The system's own words for an error code, for FileProblem::Other.
Text SystemErrorWords(long code);

// The failure of a system call with error `code` about `place`.
FileFailure SystemFailure(long code, const std::filesystem::path& place, bool placeIsFolder);

// A path as reports show it: every byte or unit kept (see FromFileName).
Text PathText(const std::filesystem::path& path);

}  // namespace dadarivo::platform
