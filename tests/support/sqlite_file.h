#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"

struct sqlite3;

namespace dadarivo::testing {

// A database file opened with SQLite itself, beside the program's own
// connection: to arrange a test's data (rows, failure triggers, foreign
// schemas), to hold a lock as another program would, and to look at what
// was stored. Creates the file when it does not exist.
class SqliteFile {
 public:
  using Row = std::vector<std::optional<std::string>>;  // nullopt for Null

  explicit SqliteFile(const std::filesystem::path& file);
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  // Each throws std::runtime_error with SQLite's message when a statement fails.
  void execute(const std::string& sql);
  std::vector<Row> rows(const std::string& sql);
  // The first column of the first row as SQLite's text ("NULL" for Null,
  // "(none)" without a row).
  std::string value(const std::string& sql);
  // The storage class of the first column of the first row ("integer",
  // "text", "null", ...).
  std::string storedType(const std::string& sql);
  // The first column of the first row as a whole number.
  std::int64_t number(const std::string& sql);
  // The number of rows in `table`.
  std::int64_t count(const std::string& table);

 private:
  sqlite3* db_ = nullptr;
};

// How the database stores the day key "M/D/YYYY": "YYYY-MM-DD".
std::string StoredDate(TextView dayKey);

// A text between single quotes for SQL, its apostrophes doubled.
std::string Quoted(const std::string& text);

}  // namespace dadarivo::testing
