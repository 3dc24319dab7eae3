#include "calendar_db/calendar_database.h"

#include "calendar_db/calendar_schema.h"
#include "data_access/connection_string.h"
#include "errors/error_numbers.h"
#include "errors/trap.h"

namespace dadarivo::db {

CalendarDatabase::CalendarDatabase(errors::ErrorReporter& reporter) : reporter_(reporter) {}

CalendarDatabase::~CalendarDatabase() = default;

Connection& CalendarDatabase::connection() {
  if (!gConnection_) {
    throw errors::ProgramError(errors::number::kObjectVariableNotSet,
                               u"Object variable or With block variable not set");
  }
  return *gConnection_;
}

void CalendarDatabase::setStatementObserver(StatementObserver observer) {
  observer_ = std::move(observer);
  if (gConnection_) gConnection_->SetStatementObserver(observer_);
}

Text CalendarDatabase::BuildConnectionString(const Text& databaseFile, TextView driver) {
  Text bracedDriver = u"{";
  for (char16_t unit : driver) {
    bracedDriver += unit;
    if (unit == u'}') bracedDriver += u'}';
  }
  bracedDriver += u'}';
  // A path holding ";", "{" or "}" goes in braces so that all of it arrives;
  // any other path, blanks and all, goes in exactly as received.
  return u"Driver=" + bracedDriver + u";" + (u"Dbq=" + ConnectionStringValue(databaseFile)) + u";Uid=admin;" + u"Pwd=";
}

bool CalendarDatabase::OpenDatabase(const Text& databaseFile, const Text& procedureName) {
  return errors::Trap(reporter_, procedureName, [&] {
    // Replacing the shared connection releases the earlier one, which closes
    // it (rolling back anything it left unfinished) before the new one opens.
    gConnection_ = std::make_unique<Connection>();
    gConnection_->SetStatementObserver(observer_);
    const Text connectionString = BuildConnectionString(databaseFile, driver_);
    gConnection_->Open(connectionString, Text(), Text());
    try {
      CheckCalendarSchema(*gConnection_, databaseFile);
    } catch (...) {
      // Not a calendar database: leave the connection closed, unusable.
      try {
        gConnection_->Close();
      } catch (...) {
      }
      throw;
    }
  });
}

void CalendarDatabase::CloseDatabaseConnection() {
  connection().Close();
  gConnection_.reset();
}

}  // namespace dadarivo::db
