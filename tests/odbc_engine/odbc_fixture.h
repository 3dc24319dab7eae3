#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data_access/connection.h"
#include "data_access/recordset.h"
#include "support/temp_dir.h"

namespace dadarivo::testing {

// The driver the tests reach through ODBC: Debian's SQLite3 ODBC driver,
// named in the private odbcinst.ini the tests are run with.
inline constexpr char16_t kSqliteOdbcDriver[] = u"SQLite3 ODBC Driver";

// The drivers whose engines share what the program's statements mean: the
// SQLite3 ODBC driver, and where the program has the embedded engine, the
// Access driver's name that selects it.
std::vector<Text> driversOfBothEngines();

// The file as the driver must be told it. Under Wine the driver is a
// program of the host, which knows the host's path of the file only.
Text pathForDriver(const std::filesystem::path& file);

// The program's connection string for `file` through `driver`.
Text connectionStringFor(const std::filesystem::path& file, TextView driver = kSqliteOdbcDriver);

// A calendar file made through the engine that serves `driver`, with the
// calendar's three tables, and a connection open on it.
class CalendarFileTest : public ::testing::Test {
 protected:
  explicit CalendarFileTest(TextView driver);

  // The first column of the first row of `sql`, appended to the empty text.
  Text firstValue(const Text& sql);
  // Another connection to the same file, as another program would have.
  void openOther(db::Connection& other) const { other.Open(connectionString); }

  TempDir dir;
  std::filesystem::path file;
  Text connectionString;
  db::Connection connection;
};

// The calendar file reached through the SQLite3 ODBC driver.
class OdbcCalendarTest : public CalendarFileTest {
 protected:
  OdbcCalendarTest() : CalendarFileTest(kSqliteOdbcDriver) {}
};

// The calendar file reached through each of driversOfBothEngines().
class BothEnginesTest : public CalendarFileTest, public ::testing::WithParamInterface<Text> {
 protected:
  BothEnginesTest() : CalendarFileTest(GetParam()) {}
};

// A test's name for a driver: its letters and digits.
std::string driverTestName(const ::testing::TestParamInfo<Text>& info);

}  // namespace dadarivo::testing
