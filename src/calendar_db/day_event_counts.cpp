#include <limits>
#include <memory>

#include "calendar_db/calendar_database.h"
#include "calendar_db/dates_statements.h"
#include "data_access/recordset.h"
#include "errors/error_numbers.h"
#include "errors/trap.h"

namespace dadarivo::db {
namespace {

// The day's EventCount as a number; a failure names the day and what the
// column holds.
std::int32_t CountOfDay(const Value& stored, const Text& dayKey) {
  try {
    return stored.toLongStrict();
  } catch (const errors::ProgramError& error) {
    const Text holds = stored.isNull() ? Text(u"is empty (Null)")
                                       : u"holds '" + stored.appendedToEmptyText() + u"', which is not a count";
    throw errors::ProgramError(error.number(), error.description() +
                                                   u". The column 'EventCount' of table 'Dates' for the day " + dayKey +
                                                   u" " + holds + u".");
  }
}

}  // namespace

bool CalendarDatabase::IncrementEventCount(const Text& dayKey) {
  return errors::Trap(reporter_, u"basDatabase.IncrementEventCount", [&](errors::StatementNumber& line) {
    line = 20;
    connection().Errors().Clear();
    line = 30;
    auto rsDates = std::make_unique<Recordset>();
    line = 40;
    rsDates->SetCursorLocation(CursorLocation::Client);
    line = 50;
    Text sql = DayQuery(dayKey);
    line = 60;
    rsDates->Open(sql, connection(), CursorType::Dynamic, LockType::Unspecified, CommandOptions::Unspecified);

    bool newRow = false;
    std::int32_t count = 0;
    line = 70;
    if (rsDates->IsEOF()) {
      line = 80;
      newRow = true;
      line = 90;
      count = 1;
    } else {
      line = 110;
      newRow = false;
      line = 120;
      count = CountOfDay(rsDates->Fields(u"EventCount").value(), dayKey);
      line = 130;
      if (count == std::numeric_limits<std::int32_t>::max()) {
        throw errors::ProgramError(errors::number::kOverflow, u"Overflow");
      }
      count = count + 1;
    }
    line = 150;
    rsDates->Close();

    line = 160;
    if (!newRow) {
      line = 170;
      sql = UpdateEventCountStatement(dayKey, count);
    } else {
      line = 190;
      const Text colour;
      line = 200;
      const Text notes;
      line = 210;
      const Text text;
      line = 220;
      sql = InsertDayStatement(dayKey, colour, DecimalText(count), notes, text);
    }
    line = 240;
    connection().Execute(sql);
    line = 250;
    rsDates.reset();
    line = 260;
    return true;
  });
}

}  // namespace dadarivo::db
