#include "odbc_fixture.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include "data_access/engine.h"
#include "odbc_engine/odbc_engine.h"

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

Text pathForDriver(const std::filesystem::path& file) {
#ifdef _WIN32
  // Wine tells the host's name of a file through kernel32.
  using UnixName = char* (*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName) {
    char* name = unixName(file.wstring().c_str());
    if (name) {
      Text result = fromUtf8(name);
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

OdbcCalendarTest::OdbcCalendarTest() : file(dir / "dbcalndr.mdb") {
  connection.Open(connectionStringFor(file));
  for (const char16_t* table : kCalendarTables) connection.Execute(table);
}

Text OdbcCalendarTest::firstValue(const Text& sql) {
  db::Recordset records;
  records.Open(sql, connection);
  Text value = records.IsEOF() ? Text(u"<no row>") : records.Fields(0).value().appendedToEmptyText();
  records.Close();
  return value;
}

}  // namespace dadarivo::testing
