#include "platform/whole_file.h"

#include "errors/program_error.h"
#include "platform/file_steps.h"

namespace dadarivo::platform {
namespace {

// `text` with every `from` told as `to`.
Text Replaced(Text text, const Text& from, const Text& to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != Text::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

WholeFileTestSeams& WholeFileSeams() {
  static WholeFileTestSeams seams;
  return seams;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

void CreateFileWhole(const std::filesystem::path& file,
                     const std::function<void(const std::filesystem::path& workPath)>& build) {
  constexpr FileAction kCreate = FileAction::Create;
  if (NameIsTaken(file, file, kCreate)) ThrowFileFailure(kCreate, file, {FileProblem::Exists, file, false, {}});
  const std::filesystem::path folder = FolderOf(file);
  SweepAbandonedWorkFolders(folder);
  const WorkFolder work(folder, file, kCreate);
  // A short name of its own, so a journal's longer name beside it still fits.
  const std::filesystem::path workPath = work.path() / "new";
  try {
    build(workPath);
  } catch (const errors::ProgramError& failure) {
    throw errors::ProgramError(failure.number(), Replaced(failure.description(), PathText(workPath), PathText(file)));
  }
  if (WholeFileSeams().beforePlacing) WholeFileSeams().beforePlacing();
  MoveWithoutReplacing(workPath, file, kCreate);
}

}  // namespace dadarivo::platform
