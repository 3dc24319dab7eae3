#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace dadarivo::testing {

// A database file opened with SQLite itself, beside the layer under test:
// to arrange a test's data (rows, failure triggers, foreign schemas), to
// hold a lock as another program would, and to look at what was stored.
class RawDatabase {
 public:
  using Row = std::vector<std::optional<std::string>>;  // nullopt for Null

  // Creates the file when it does not exist.
  explicit RawDatabase(const std::filesystem::path& file);
  ~RawDatabase();
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  // Throws std::runtime_error with SQLite's message when a statement fails.
  void execute(const std::string& sql);
  std::vector<Row> rows(const std::string& sql);
  // The first column of the first row as SQLite's text ("NULL" for Null,
  // "(none)" without a row).
  std::string value(const std::string& sql);
  // The storage class of the first column of the first row ("integer",
  // "text", "null", ...).
  std::string storedType(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace dadarivo::testing
