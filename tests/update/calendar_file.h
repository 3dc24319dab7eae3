#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"

struct sqlite3;

namespace dadarivo::testing {

// A calendar database file opened with SQLite itself, beside the program's
// own connection: to look at what a run wrote and to arrange a test's data
// (rows, triggers that inject failures).
class CalendarFile {
 public:
  using Row = std::vector<std::optional<std::string>>;  // nullopt for Null

  explicit CalendarFile(const std::filesystem::path& file);
  ~CalendarFile();
  CalendarFile(const CalendarFile&) = delete;
  CalendarFile& operator=(const CalendarFile&) = delete;

  // Throws std::runtime_error with SQLite's message when a statement fails.
  void execute(const std::string& sql);
  std::vector<Row> rows(const std::string& sql);
  // The first column of the first row as a whole number.
  std::int64_t number(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

// How the database stores the day key "M/D/YYYY": "YYYY-MM-DD".
std::string StoredDate(TextView dayKey);

// A text between single quotes for SQL, its apostrophes doubled.
std::string Quoted(const std::string& text);

}  // namespace dadarivo::testing
