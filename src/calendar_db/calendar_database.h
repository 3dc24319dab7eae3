#pragma once

#include <memory>
#include <vector>

#include "common/text.h"
#include "data_access/connection.h"
#include "errors/error_reporter.h"

namespace dadarivo::db {

// The ODBC driver the calendar's file is reached through unless the user
// names another.
inline constexpr char16_t kAccessDriver[] = u"Microsoft Access Driver (*.mdb)";

// The calendar database operations over the one shared connection. Each
// operation traps its own failures, reports them once under its own name
// (with the number of the failing statement) and returns false.
class CalendarDatabase {
 public:
  explicit CalendarDatabase(errors::ErrorReporter& reporter);
  ~CalendarDatabase();

  // Opens the shared connection on the calendar database file; a failure is
  // reported under the caller's procedureName. Replaces (and releases) any
  // earlier connection.
  bool OpenDatabase(const Text& databaseFile, const Text& procedureName);
  // Closes and releases the shared connection; a failure of the close is
  // thrown to the caller, not reported here.
  void CloseDatabaseConnection();

  // The shared connection; throws errors::ProgramError when there is none.
  Connection& connection();
  bool hasConnection() const { return gConnection_ != nullptr; }

  // Event record, write layout: indices 0..7 = EventName, AllDayEvent,
  // StartTime, EndTime, EventColor, EventIcon, Notes, Recurring.
  bool AddEventToDatabase(const std::vector<Text>& eventRecord, const std::vector<Text>& dateList, Text& newEventId);
  bool AddEventDate(const Text& eventId, const Text& dayKey);
  bool GetEventsByDate(const Text& dayKey, std::vector<Text>& eventIds);
  // Event record, read layout: indices 0..8 = EventID, EventName,
  // AllDayEvent, StartTime, EndTime, EventColor, EventIcon, Notes, Recurring.
  bool GetEventData(const Text& eventId, std::vector<Text>& eventRecord);
  bool IncrementEventCount(const Text& dayKey);

  // "Driver={Microsoft Access Driver (*.mdb)};Dbq=<path>;Uid=admin;Pwd=",
  // with a path holding ";", "{" or "}" put in braces, and "}" in the
  // driver's name doubled.
  static Text BuildConnectionString(const Text& databaseFile, TextView driver = kAccessDriver);

  // The driver the next OpenDatabase names; kAccessDriver until set.
  void setDriver(Text driver) { driver_ = std::move(driver); }

  // Passed on to every connection this object opens.
  void setStatementObserver(StatementObserver observer);

 private:
  errors::ErrorReporter& reporter_;
  std::unique_ptr<Connection> gConnection_;
  StatementObserver observer_;
  Text driver_ = kAccessDriver;
};

}  // namespace dadarivo::db
