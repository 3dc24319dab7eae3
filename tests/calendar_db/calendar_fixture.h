#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "calendar_db/calendar_database.h"
#include "calendar_db/calendar_schema.h"
#include "support/sqlite_file.h"
#include "support/reporting_harness.h"
#include "support/temp_dir.h"

namespace dadarivo::db {

// An event read back, as a failed expectation shows it.
inline void PrintTo(const StoredEvent& event, std::ostream* out) {
  *out << '{' << ToUtf8(event.eventId);
  for (const Text* value :
       {&event.fields.eventName, &event.fields.allDayEvent, &event.fields.startTime, &event.fields.endTime,
        &event.fields.eventColor, &event.fields.eventIcon, &event.fields.notes, &event.fields.recurring}) {
    *out << ", " << ToUtf8(*value);
  }
  *out << '}';
}

}  // namespace dadarivo::db

namespace dadarivo::testing {

// A path as the program carries it: bytes that are no UTF-8 included.
inline Text pathText(const std::filesystem::path& path) { return FromFileName(path.string()); }

// A fresh calendar database in a temporary folder, opened as the shared
// connection, with every statement the layer runs recorded.
class OpenCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db::CreateCalendarDatabase(file);
    database.setStatementObserver([this](TextView statement) { statements.push_back(ToUtf8(statement)); });
    ASSERT_TRUE(database.OpenDatabase(pathText(file), u"frmMain.OpenDatabase")) << harness.logText();
    statements.clear();
  }

  // The file seen by a second, independent SQLite connection.
  SqliteFile& raw() {
    if (!raw_) raw_ = std::make_unique<SqliteFile>(file);
    return *raw_;
  }

  // The all-day event of the update.
  static db::EventFields allDayEvent(const Text& name) {
    return {name, u"1", u"0:00 AM", u"11:59 PM", u"", u"", u"", u"0"};
  }

  ReportingHarness harness;
  TempDir folder;
  std::filesystem::path file = folder / "calendar.db";
  db::CalendarDatabase database{harness.reporter};
  std::vector<std::string> statements;

 private:
  std::unique_ptr<SqliteFile> raw_;
};

}  // namespace dadarivo::testing
