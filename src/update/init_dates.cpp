#include "calendar_db/dates_statements.h"
#include "data_access/connection.h"
#include "data_access/recordset.h"
#include "update/calendar_update.h"
#include "update/sixteen_bit_index.h"
#include "update/sql_text.h"
#include "yeardata/field_extraction.h"
#include "errors/trap.h"

namespace dadarivo::update {
namespace {

// Whether every row the record set holds for the day already has the colour
// and note the update writes: the note as stored, its doubled apostrophes
// single. Counts only; the update statement runs all the same.
bool DayAlreadyRight(db::Recordset& rows, const Text& colour, const Text& quotedNote) {
  Text note = quotedNote;
  for (std::size_t at = note.find(u"''"); at != Text::npos; at = note.find(u"''", at + 1)) note.erase(at, 1);
  for (; !rows.IsEOF(); rows.MoveNext()) {
    if (rows.Fields(u"DateColor").value() != db::Value::text(colour) ||
        rows.Fields(u"DateText").value() != db::Value::text(note)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool CalendarUpdate::InitDates(const YearTable& table) {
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

      // The note is plain text: its apostrophes are doubled inside the
      // quotes. Colour and key go in as the record holds them; they hold no
      // apostrophe.
      dates.Open(db::DayQuery(dayKey), connection, db::CursorType::Dynamic);
      const bool dayExists = !dates.IsEOF();
      const bool alreadyRight = dayExists && DayAlreadyRight(dates, colour, note);
      dates.Close();

      if (dayExists) {
        connection.Execute(db::UpdateColourAndTextStatement(dayKey, colour, DoubleApostrophes(note)));
        ++(alreadyRight ? summary_.daysAlreadyRight : summary_.daysUpdated);
      } else {
        connection.Execute(db::InsertDayStatement(dayKey, colour, u"0", Text(), DoubleApostrophes(note)));
        ++summary_.daysInserted;
      }
    }
    return true;
  });
}

}  // namespace dadarivo::update
