#include "odbc_fixture.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include "data_access/engine.h"

namespace dadarivo::testing {
namespace {

// The calendar's tables, declared as a new calendar file declares them.
constexpr const char16_t* kCalendarTables[] = {
    u"CREATE TABLE Dates (DateKey DATETIME, DateColor TEXT(50), EventCount LONG DEFAULT 0, DateNotes LONGTEXT, "
    u"DateText LONGTEXT)",
    u"CREATE TABLE Events (EventID INTEGER PRIMARY KEY AUTOINCREMENT, EventName TEXT(255), AllDayEvent YESNO "
    u"DEFAULT 0, StartTime DATETIME, EndTime DATETIME, EventColor TEXT(50), EventIcon TEXT(255), Notes LONGTEXT, "
    u"Recurring YESNO DEFAULT 0)",
    u"CREATE TABLE EventDates (EventId LONG, EventDate DATETIME)",
};

}  // namespace

std::vector<Text> driversOfBothEngines() {
#ifdef _WIN32
  return {kSqliteOdbcDriver};  // the Windows program has no embedded engine
#else
  return {u"Microsoft Access Driver (*.mdb)", kSqliteOdbcDriver};
#endif
}

std::string driverTestName(const ::testing::TestParamInfo<Text>& info) {
  std::string name;
  for (char16_t unit : info.param) {
    if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')) {
      name += static_cast<char>(unit);
    }
  }
  return name;
}

Text pathForDriver(const std::filesystem::path& file) {
#ifdef _WIN32
  // Wine tells the host's name of a file through kernel32.
  using UnixName = char* (*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName) {
    char* name = unixName(file.wstring().c_str());
    if (name) {
      Text result = FromUtf8(name);
      HeapFree(GetProcessHeap(), 0, name);
      return result;
    }
  }
#endif
  return file.u16string();
}

Text connectionStringFor(const std::filesystem::path& file, TextView driver) {
  return u"Driver={" + Text(driver) + u"};Dbq=" + pathForDriver(file) + u";Uid=admin;Pwd=";
}

CalendarFileTest::CalendarFileTest(TextView driver)
    : file(dir / "dbcalndr.mdb"), connectionString(connectionStringFor(file, driver)) {
  db::CreateDatabase(connectionString);
  connection.Open(connectionString);
  for (const char16_t* table : kCalendarTables) connection.Execute(table);
}

Text CalendarFileTest::firstValue(const Text& sql) {
  db::Recordset records;
  records.Open(sql, connection);
  Text value = records.IsEOF() ? Text(u"<no row>") : records.Fields(0).value().appendedToEmptyText();
  records.Close();
  return value;
}

}  // namespace dadarivo::testing
