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

// An event's values, one for each column of Events the program writes, in
// the table's column order. Given to AddEventToDatabase, each goes into SQL
// between quotes as it is (an apostrophe in a name arrives doubled); read
// back by GetEventData, each is the stored value as text.
struct EventFields {
  Text eventName;
  Text allDayEvent;
  Text startTime;
  Text endTime;
  Text eventColor;
  Text eventIcon;
  Text notes;
  Text recurring;
  bool operator==(const EventFields&) const = default;
};

// An event as GetEventData reads it: its identifier and its values.
struct StoredEvent {
  Text eventId;
  EventFields fields;
  bool operator==(const StoredEvent&) const = default;
};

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

  bool AddEventToDatabase(const EventFields& event, const std::vector<Text>& dateList, Text& newEventId);
  bool AddEventDate(const Text& eventId, const Text& dayKey);
  bool GetEventsByDate(const Text& dayKey, std::vector<Text>& eventIds);
  // `event` is emptied first, so a failed read leaves it empty.
  bool GetEventData(const Text& eventId, StoredEvent& event);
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
