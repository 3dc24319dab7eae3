#pragma once

#include "common/text.h"
#include "calendar_db/calendar_database.h"
#include "errors/error_reporter.h"
#include "update/year_records.h"

namespace dadarivo::update {

// What one update wrote, for the command line's summary.
struct UpdateSummary {
  int daysInserted = 0;
  int daysUpdated = 0;       // rows whose colour or note changed
  int daysAlreadyRight = 0;  // rows that held them already
  int eventsAdded = 0;
  int eventsAlreadyPresent = 0;
};

// Writes the year into the calendar database: the day rows, then the
// all-day events. Failures are reported as "frmMain.InitDates" and
// "frmMain.AddAllDayEvents".
class CalendarUpdate {
 public:
  CalendarUpdate(db::CalendarDatabase& database, errors::ErrorReporter& reporter);

  // Sets colour and note of every day, inserting the rows that are missing.
  bool InitDates(const YearTable& table);
  // Adds each observance as an all-day event unless its day has it already.
  // True when every title was handled.
  bool AddAllDayEvents(const YearTable& table);

  const UpdateSummary& summary() const { return summary_; }

 private:
  db::CalendarDatabase& database_;
  errors::ErrorReporter& reporter_;
  UpdateSummary summary_;
};

}  // namespace dadarivo::update
