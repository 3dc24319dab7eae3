#include "data_access/database_file.h"

#include <system_error>

#include "data_access/access_errors.h"
#include "data_access/file_system.h"

namespace dadarivo::db {
namespace {

namespace fs = std::filesystem;

errors::ProgramError unusable(const Text& name, const std::error_code& error) {
  return failure::driverError(u"Could not use '" + name + u"': " + fromUtf8(error.message()) + u".");
}

}  // namespace

errors::ProgramError fileNotWritable(const Text& name, TextView why) {
  return failure::driverError(u"Cannot write to '" + name + u"': " + Text(why));
}

fs::path checkDatabaseFile(const Text& name) {
  const fs::path file = pathOfName(name);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) throw failure::driverError(u"Could not find file '" + name + u"'.");
  if (error) throw unusable(name, error);
  if (status.type() == fs::file_type::directory) {
    throw failure::driverError(u"'" + name + u"' is a folder, not a database file.");
  }
  if (status.type() != fs::file_type::regular) {
    throw failure::driverError(u"'" + name + u"' is not a regular file and cannot be a database.");
  }

  const fs::path realFile = fs::canonical(file, error);
  if (error) throw unusable(name, error);

  // A journal whose name the folder cannot take would otherwise show only
  // as "unable to open database file" at the first write.
  static constexpr std::string_view kJournalSuffix = "-journal";
  const std::size_t journalLength = realFile.filename().native().size() + kJournalSuffix.size();
  const std::size_t longest = longestNameIn(realFile.parent_path());
  if (journalLength > longest) {
    throw fileNotWritable(
        name, u"its name is too long for the rollback journal kept beside it ('" + nameOfPath(realFile.filename()) +
                  fromUtf8(kJournalSuffix) + u"' would have " + decimalText(static_cast<std::int64_t>(journalLength)) +
                  u" bytes; the folder allows " + decimalText(static_cast<std::int64_t>(longest)) + u").");
  }
  return realFile;
}

void checkDatabaseFileWritable(const Text& name, const fs::path& realFile) {
  if (!allowsWriting(realFile)) throw fileNotWritable(name, u"the file is read-only.");
  const fs::path folder = realFile.parent_path();
  if (!allowsWriting(folder)) {
    throw fileNotWritable(name, u"its folder '" + nameOfPath(folder) + u"' does not allow writing.");
  }
}

}  // namespace dadarivo::db
