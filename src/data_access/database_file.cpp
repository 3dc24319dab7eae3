#include "data_access/database_file.h"

#include <system_error>

#include "data_access/access_errors.h"
#include "data_access/file_system.h"

namespace dadarivo::db {
namespace {

namespace fs = std::filesystem;

errors::ProgramError unusable(const Text& name, const std::error_code& error) {
  return failure::DriverError(u"Could not use '" + name + u"': " + FromUtf8(error.message()) + u".");
}

}  // namespace

errors::ProgramError FileNotWritable(const Text& name, TextView why) {
  return failure::DriverError(u"Cannot write to '" + name + u"': " + Text(why));
}

fs::path CheckDatabaseFile(const Text& name) {
  const fs::path file = PathOfName(name);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) throw failure::DriverError(u"Could not find file '" + name + u"'.");
  if (error) throw unusable(name, error);
  if (status.type() == fs::file_type::directory) {
    throw failure::DriverError(u"'" + name + u"' is a folder, not a database file.");
  }
  if (status.type() != fs::file_type::regular) {
    throw failure::DriverError(u"'" + name + u"' is not a regular file and cannot be a database.");
  }

  const fs::path realFile = fs::canonical(file, error);
  if (error) throw unusable(name, error);

  // A journal whose name the folder cannot take would otherwise show only
  // as "unable to open database file" at the first write.
  static constexpr std::string_view kJournalSuffix = "-journal";
  const std::size_t journalLength = realFile.filename().native().size() + kJournalSuffix.size();
  const std::size_t longest = LongestNameIn(realFile.parent_path());
  if (journalLength > longest) {
    throw FileNotWritable(
        name, u"its name is too long for the rollback journal kept beside it ('" + NameOfPath(realFile.filename()) +
                  FromUtf8(kJournalSuffix) + u"' would have " + DecimalText(static_cast<std::int64_t>(journalLength)) +
                  u" bytes; the folder allows " + DecimalText(static_cast<std::int64_t>(longest)) + u").");
  }
  return realFile;
}

void CheckDatabaseFileWritable(const Text& name, const fs::path& realFile) {
  if (!AllowsWriting(realFile)) throw FileNotWritable(name, u"the file is read-only.");
  const fs::path folder = realFile.parent_path();
  if (!AllowsWriting(folder)) {
    throw FileNotWritable(name, u"its folder '" + NameOfPath(folder) + u"' does not allow writing.");
  }
}

}  // namespace dadarivo::db
