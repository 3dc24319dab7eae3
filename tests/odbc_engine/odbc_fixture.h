#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "data_access/connection.h"
#include "data_access/recordset.h"
#include "support/temp_dir.h"

namespace dadarivo::testing {

// The driver the tests reach through ODBC: Debian's SQLite3 ODBC driver,
// named in the private odbcinst.ini the tests are run with.
inline constexpr char16_t kSqliteOdbcDriver[] = u"SQLite3 ODBC Driver";

// The file as the driver must be told it. Under Wine the driver is a
// program of the host, which knows the host's path of the file only.
Text pathForDriver(const std::filesystem::path& file);

// The program's connection string for `file` through `driver`.
Text connectionStringFor(const std::filesystem::path& file, TextView driver = kSqliteOdbcDriver);

// A calendar file made through the ODBC engine (the driver creates the
// file), with the calendar's three tables, and a connection open on it.
class OdbcCalendarTest : public ::testing::Test {
 protected:
  OdbcCalendarTest();

  // The first column of the first row of `sql`, appended to the empty text.
  Text firstValue(const Text& sql);

  TempDir dir;
  std::filesystem::path file;
  db::Connection connection;
};

}  // namespace dadarivo::testing
