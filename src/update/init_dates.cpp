#include "calendar_db/dates_statements.h"
#include "data_access/connection.h"
#include "data_access/recordset.h"
#include "update/calendar_update.h"
#include "update/sixteen_bit_index.h"
#include "yeardata/field_extraction.h"
#include "errors/trap.h"

namespace dadarivo::update {
bool CalendarUpdate::InitDates(const yeardata::YearTable& table) {
  return errors::Trap(reporter_, u"frmMain.InitDates", [&] {
    db::Connection& connection = database_.connection();
    connection.Errors().Clear();

    // One record set serves the existence test of every day.
    db::Recordset dates;
    dates.SetCursorLocation(db::CursorLocation::Client);

    const std::int16_t upperBound = UpperBound16(table.size());
    for (int i = 0; i <= upperBound; ++i) {
      const Text& record = table.at(static_cast<std::size_t>(i));
      const Text dayKey = yeardata::GetFieldRange(record, u"|", 1);
      const Text colour = yeardata::GetFieldRange(record, u"|", 2);
      const Text note = yeardata::GetFieldRange(record, u"|", 4);
      if (dayKey.empty()) continue;  // the table's empty last entry

      // Colour, note and key go in exactly as the record holds them: the notes
      // are already written for a quoted SQL text.
      dates.Open(db::DayQuery(dayKey), connection, db::CursorType::Dynamic);
      const bool dayExists = !dates.IsEOF();
      dates.Close();

      if (dayExists) {
        connection.Execute(db::UpdateColourAndTextStatement(dayKey, colour, note));
        ++summary_.daysUpdated;
      } else {
        connection.Execute(db::InsertDayStatement(dayKey, colour, u"0", Text(), note));
        ++summary_.daysInserted;
      }
    }
    return true;
  });
}

}  // namespace dadarivo::update
