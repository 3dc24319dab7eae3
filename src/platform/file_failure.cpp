#include "platform/file_failure.h"

#include <cstdint>

#include "errors/error_numbers.h"
#include "errors/program_error.h"

namespace dadarivo::platform {
namespace {

Text Quoted(const std::filesystem::path& path) { return u"'" + PathText(path) + u"'"; }

// What is wrong, as the end of a sentence that began by naming `file`: the
// place is "it" when it is that file.
Text Reason(const std::filesystem::path& file, const FileFailure& failure) {
  const bool itself = failure.place == file && !failure.placeIsFolder;
  const Text place = itself ? Text(u"it") : (failure.placeIsFolder ? u"the folder " : u"") + Quoted(failure.place);
  switch (failure.problem) {
    case FileProblem::Missing:
      return place + u" does not exist";
    case FileProblem::PathNotFolder:
      return itself ? Text(u"a part of its path is a file, not a folder")
                    : u"a part of the path " + Quoted(failure.place) + u" is a file, not a folder";
    case FileProblem::NoPermission:
      return failure.placeIsFolder ? u"you have no permission to write in " + place
                                   : u"you have no permission to write " + place;
    case FileProblem::ReadOnlyDisk:
      return place + u" is on a disk that can only be read";
    case FileProblem::DiskFull:
      return u"the disk that holds " + place + u" is full, or your share of it is used up";
    case FileProblem::TooLarge:
      return u"the file would be larger than the system allows here";
    case FileProblem::NameTooLong:
      return itself ? Text(u"its name is longer than the system allows")
                    : u"the name " + Quoted(failure.place) + u" is longer than the system allows";
    case FileProblem::LinkLoop:
      return place + u" is a symbolic link that leads in a circle";
    case FileProblem::Exists:
      return place + u" already exists. It is left as it is";
    case FileProblem::AppearedMeanwhile:
      return place + u" appeared while the file was being made. It is left as it is";
    case FileProblem::ChangedMeanwhile:
      return place + u" was replaced by something else while the file was being made. That is left as it is";
    case FileProblem::IsFolder:
      return place + u" is a folder. It is left as it is";
    case FileProblem::DanglingLink:
      return place + u" is a symbolic link to '" + failure.detail + u"', which does not exist. It is left as it is";
    case FileProblem::Unwritable:
      return place + u" is a socket, which cannot be written as a file. It is left as it is";
    case FileProblem::InUse:
      return place + u" is in use by the system (a mount point or a running program)";
    case FileProblem::NoReader:
      return place + u" is a FIFO that no program is reading from, so nothing was written";
    case FileProblem::ReaderGone:
      return u"the program reading from " + place + u" stopped reading before everything was written";
    case FileProblem::DeviceError:
      return u"the disk or device of " + place + u" reported an input/output error";
    case FileProblem::NotOpen:
      return place + u" names no output that the program has open for writing";
    case FileProblem::Other:
      break;
  }
  return place + u" could not be used: the system reports \"" + failure.detail + u"\"";
}

std::int32_t ErrorNumber(FileProblem problem) {
  namespace number = errors::number;
  switch (problem) {
    case FileProblem::Missing:
    case FileProblem::PathNotFolder:
    case FileProblem::DanglingLink:
      return number::kPathNotFound;
    case FileProblem::NoPermission:
    case FileProblem::ReadOnlyDisk:
      return number::kPermissionDenied;
    case FileProblem::DiskFull:
    case FileProblem::TooLarge:
      return number::kDiskFull;
    case FileProblem::Exists:
    case FileProblem::AppearedMeanwhile:
      return number::kFileAlreadyExists;
    case FileProblem::ReaderGone:
    case FileProblem::DeviceError:
      return number::kDeviceIoError;
    default:
      return number::kPathFileAccessError;
  }
}

}  // namespace

void ThrowFileFailure(FileAction action, const std::filesystem::path& file, const FileFailure& failure) {
  const Text verb = action == FileAction::Create ? u"create" : u"write";
  throw errors::ProgramError(ErrorNumber(failure.problem),
                             u"Could not " + verb + u" " + Quoted(file) + u": " + Reason(file, failure) + u".");
}

FileFailure SystemFailure(long code, const std::filesystem::path& place, bool placeIsFolder) {
  const FileProblem problem = ProblemOfSystemError(code);
  return {problem, place, placeIsFolder, problem == FileProblem::Other ? SystemErrorWords(code) : Text()};
}

}  // namespace dadarivo::platform
