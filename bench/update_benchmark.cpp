// The full update of the year, on an empty calendar database and on one that
// already holds it, beside "the limit": the same final rows written by SQLite
// directly, with prepared statements in one transaction. Every iteration
// works on a fresh copy of the file; the copy is not timed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calendar_db/calendar_database.h"
#include "calendar_db/calendar_schema.h"
#include "errors/error_reporter.h"
#include "sqlite_engine/sqlite_engine.h"
#include "wizard/update_run.h"
#include "yeardata/field_extraction.h"
#include "yeardata/year_table.h"

namespace {

using namespace dadarivo;

// Reporting that does nothing: a failing run is caught by its result.
class QuietIdentity final : public platform::ProgramIdentity {
 public:
  Text productName() const override { return u"bench"; }
  Text executableName() const override { return u"bench"; }
  std::filesystem::path applicationDirectory() const override { return std::filesystem::temp_directory_path(); }
};
class QuietClock final : public platform::Clock {
 public:
  platform::LocalTime now() const override { return {}; }
};
class QuietPresenter final : public platform::MessagePresenter {
 public:
  void showInformation(const Text&, const Text&) override {}
};
class QuietView final : public wizard::UpdateRunView {
 public:
  void setUpdateText(const Text&) override {}
  void processPendingMessages() override {}
  void setStepButton(const Text&, bool) override {}
  void setCancelEnabled(bool) override {}
};

// A folder of its own under the temporary directory, with the two starting
// files the benchmarks copy from.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dadarivo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
    db::CreateCalendarDatabase(emptyFile());
    std::filesystem::copy_file(emptyFile(), fullFile());
    if (!RunUpdate(fullFile())) throw std::runtime_error("the update of the full file failed");
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::filesystem::path emptyFile() const { return path_ / "empty.mdb"; }
  std::filesystem::path fullFile() const { return path_ / "full.mdb"; }
  std::filesystem::path workFile() const { return path_ / "work.mdb"; }

  // A fresh copy of `source` as the work file, with no journal left over.
  void freshWorkFile(const std::filesystem::path& source) const {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
      std::filesystem::remove(workFile().string() + suffix);
    }
    std::filesystem::copy_file(source, workFile());
  }

  static bool RunUpdate(const std::filesystem::path& file) {
    static QuietIdentity identity;
    static QuietClock clock;
    static QuietPresenter presenter;
    static std::ostringstream fallback;
    static errors::ErrorReporter reporter(identity, clock, presenter, fallback);
    db::CalendarDatabase database(reporter);
    wizard::UpdateRun run(database, reporter);
    QuietView view;
    return run.Update(file.u16string(), view);
  }

 private:
  std::filesystem::path path_;
};

BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

// ---- the limit ----

struct LimitDay {
  std::string date;  // as stored: YYYY-MM-DD
  std::string colour;
  std::string text;
  std::vector<std::string> titles;
};

std::string StoredDate(const std::string& dayKey) {
  int month = 0, day = 0, year = 0;
  std::sscanf(dayKey.c_str(), "%d/%d/%d", &month, &day, &year);
  char stored[16];
  std::snprintf(stored, sizeof stored, "%04d-%02d-%02d", year, month, day);
  return stored;
}

// The note as SQL stores it: two apostrophes stand for one.
std::string Unquoted(const std::string& note) {
  std::string text;
  for (std::size_t i = 0; i < note.size(); ++i) {
    text += note[i];
    if (note[i] == '\'' && i + 1 < note.size() && note[i + 1] == '\'') ++i;
  }
  return text;
}

const std::vector<LimitDay>& LimitYear() {
  static const std::vector<LimitDay> year = [] {
    yeardata::YearTable table;
    yeardata::LoadYearTable(table);
    std::vector<LimitDay> days;
    for (const Text& record : table) {
      if (record.empty()) continue;
      LimitDay day;
      day.date = StoredDate(toUtf8(yeardata::GetField(record, u"|", 1)));
      day.colour = toUtf8(yeardata::GetField(record, u"|", 2));
      day.text = Unquoted(toUtf8(yeardata::GetField(record, u"|", 4)));
      const Text titles = yeardata::GetField(record, u"|", 3);
      for (std::int16_t j = 1; !yeardata::GetField(titles, u"^", j).empty(); ++j) {
        day.titles.push_back(toUtf8(yeardata::GetField(titles, u"^", j)));
      }
      days.push_back(std::move(day));
    }
    return days;
  }();
  return year;
}

void Check(int result, int expected, sqlite3* db) {
  if (result != expected) throw std::runtime_error(sqlite3_errmsg(db));
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK, db);
  return statement;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The year's final rows, written straight through SQLite's C API.
void WriteYearDirectly(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  Check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK, db);
  Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK, db);
  sqlite3_stmt* day = Prepare(db,
                              "INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) "
                              "VALUES (?, ?, ?, '', ?)");
  sqlite3_stmt* event = Prepare(db,
                                "INSERT INTO Events (EventName, AllDayEvent, StartTime, EndTime, EventColor, "
                                "EventIcon, Notes, Recurring) VALUES (?, -1, '00:00:00', '23:59:00', '', '', '', 0)");
  sqlite3_stmt* link = Prepare(db, "INSERT INTO EventDates (EventId, EventDate) VALUES (?, ?)");
  for (const LimitDay& d : LimitYear()) {
    BindText(day, 1, d.date);
    BindText(day, 2, d.colour);
    sqlite3_bind_int(day, 3, static_cast<int>(d.titles.size()));
    BindText(day, 4, d.text);
    Check(sqlite3_step(day), SQLITE_DONE, db);
    sqlite3_reset(day);
    for (const std::string& title : d.titles) {
      BindText(event, 1, title);
      Check(sqlite3_step(event), SQLITE_DONE, db);
      sqlite3_reset(event);
      sqlite3_bind_int64(link, 1, sqlite3_last_insert_rowid(db));
      BindText(link, 2, d.date);
      Check(sqlite3_step(link), SQLITE_DONE, db);
      sqlite3_reset(link);
    }
  }
  sqlite3_finalize(day);
  sqlite3_finalize(event);
  sqlite3_finalize(link);
  Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, db);
  sqlite3_close(db);
}

// ---- the benchmarks ----

void BM_Limit_DirectSQLite(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Folder().freshWorkFile(Folder().emptyFile());
    state.ResumeTiming();
    WriteYearDirectly(Folder().workFile());
  }
}

void BM_Update_EmptyDatabase(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Folder().freshWorkFile(Folder().emptyFile());
    state.ResumeTiming();
    if (!BenchFolder::RunUpdate(Folder().workFile())) state.SkipWithError("the update failed");
  }
}

void BM_Update_DatabaseHoldingTheYear(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Folder().freshWorkFile(Folder().fullFile());
    state.ResumeTiming();
    if (!BenchFolder::RunUpdate(Folder().workFile())) state.SkipWithError("the update failed");
  }
}

BENCHMARK(BM_Limit_DirectSQLite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Update_EmptyDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Update_DatabaseHoldingTheYear)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  dadarivo::db::installSqliteEngine();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
