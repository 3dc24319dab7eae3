#include "calendar_db/dates_statements.h"

namespace dadarivo::db {

Text DayQuery(const Text& dayKey) { return u"SELECT * FROM Dates WHERE (((Dates.DateKey)=#" + dayKey + u"#));"; }

Text InsertDayStatement(const Text& dayKey, const Text& colour, const Text& eventCount, const Text& dateNotes,
                        const Text& dateText) {
  Text statement = u"INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) ";
  statement +=
      u"VALUES ('" + dayKey + u"','" + colour + u"','" + eventCount + u"','" + dateNotes + u"','" + dateText + u"');";
  return statement;
}

Text UpdateColourAndTextStatement(const Text& dayKey, const Text& colour, const Text& note) {
  return u"UPDATE Dates SET DateColor = '" + colour + u"', DateText = '" + note + u"' WHERE (((Dates.DateKey)=#" +
         dayKey + u"#));";
}

Text UpdateEventCountStatement(const Text& dayKey, std::int32_t eventCount) {
  return u"UPDATE Dates SET EventCount = " + DecimalText(eventCount) + u" WHERE (((Dates.DateKey)=#" + dayKey + u"#));";
}

}  // namespace dadarivo::db
