#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "calendar_db/calendar_database.h"
#include "calendar_db/calendar_schema.h"
#include "data_access/connection.h"
#include "errors/error_numbers.h"
#include "support/sqlite_file.h"
#include "support/error_of.h"
#include "support/temp_dir.h"

namespace dadarivo::testing {

// A connection of the layer on a fresh calendar database, beside a raw
// SQLite connection to the same file to arrange and inspect data.
class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db::CreateCalendarDatabase(file);
    connection.Open(db::CalendarDatabase::BuildConnectionString(FromUtf8(file.string())));
  }

  SqliteFile& raw() {
    if (!raw_) raw_ = std::make_unique<SqliteFile>(file);
    return *raw_;
  }

  TempDir folder;
  std::filesystem::path file = folder / "calendar.db";
  db::Connection connection;

 private:
  std::unique_ptr<SqliteFile> raw_;
};

}  // namespace dadarivo::testing
