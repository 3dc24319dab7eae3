#include <algorithm>
#include <memory>

#include "calendar_db/calendar_database.h"
#include "data_access/recordset.h"
#include "data_access/transaction_guard.h"
#include "errors/trap.h"
#include "errors/error_numbers.h"

namespace dadarivo::db {

namespace {

// An event identifier read from EventDates, as an SQL value: a whole number
// as its digits, anything else as a quoted text. What the file holds never
// becomes SQL of its own.
Text IdentifierLiteral(const Text& eventId) {
  const std::size_t start = !eventId.empty() && eventId[0] == u'-' ? 1 : 0;
  const bool number = eventId.size() > start && eventId.size() - start <= 18 &&
                      std::all_of(eventId.begin() + static_cast<std::ptrdiff_t>(start), eventId.end(),
                                  [](char16_t unit) { return unit >= u'0' && unit <= u'9'; });
  if (number) return eventId;
  Text quoted = u"'";
  for (char16_t unit : eventId) {
    quoted += unit;
    if (unit == u'\'') quoted += u'\'';
  }
  return quoted + u"'";
}

}  // namespace

// Statement numbers: `line` holds the number of the statement being run, so
// a failure is reported with it.

bool CalendarDatabase::AddEventToDatabase(const EventFields& event, const std::vector<Text>& dateList,
                                          Text& newEventId) {
  return errors::Trap(reporter_, u"basDatabase.AddEventToDatabase", [&](errors::StatementNumber& line) {
    line = 20;
    connection().Errors().Clear();
    // One call is all or nothing: the event row, its links and the raised
    // counts are written together or not at all. Earlier calls stay written.
    SavepointGuard savepoint(connection());

    line = 30;
    auto rsIdentity = std::make_unique<Recordset>();
    // 40 to 80: the identity query's settings, one statement each.
    line = 50;
    rsIdentity->SetCursorType(CursorType::ForwardOnly);
    line = 60;
    rsIdentity->SetLockType(LockType::ReadOnly);
    line = 70;
    rsIdentity->SetSource(u"SELECT @@IDENTITY");

    line = 90;
    Text sql =
        u"INSERT INTO Events (EventName, AllDayEvent, StartTime, EndTime, EventColor, EventIcon, Notes, "
        u"Recurring) ";
    sql += u"VALUES ('" + event.eventName + u"','" + event.allDayEvent + u"','" + event.startTime + u"','" +
           event.endTime + u"','" + event.eventColor + u"','" + event.eventIcon + u"','" + event.notes + u"','" +
           event.recurring + u"');";
    line = 100;
    connection().Execute(sql);

    line = 110;
    rsIdentity->SetActiveConnection(connection());
    line = 120;
    rsIdentity->Open(CommandOptions::Text);
    line = 130;
    newEventId = rsIdentity->Fields(0).value().toTextStrict();

    line = 140;
    for (std::size_t i = 0; i < dateList.size(); ++i) {
      line = 150;
      const Text& dayKey = dateList[i];
      line = 160;
      if (!dayKey.empty()) {
        line = 170;
        const bool linked = AddEventDate(newEventId, dayKey);
        line = 180;
        if (!linked) {
          line = 190;
          return false;  // AddEventDate has reported; the savepoint rolls back
        }
      }
    }

    line = 240;
    rsIdentity->Close();
    line = 250;
    rsIdentity.reset();
    line = 260;
    savepoint.commit();
    return true;
  });
}

bool CalendarDatabase::AddEventDate(const Text& eventId, const Text& dayKey) {
  return errors::Trap(reporter_, u"basDatabase.AddEventDate", [&](errors::StatementNumber& line) {
    line = 20;
    const Text sql =
        u"INSERT INTO EventDates (EventId, EventDate) " + (u"VALUES ('" + eventId + u"','" + dayKey + u"');");
    line = 30;
    connection().Execute(sql);
    line = 40;
    const bool counted = IncrementEventCount(dayKey);
    line = 50;
    if (counted) {
      line = 60;
      return true;
    }
    line = 80;
    return false;  // IncrementEventCount has reported
  });
}

bool CalendarDatabase::GetEventsByDate(const Text& dayKey, std::vector<Text>& eventIds) {
  return errors::Trap(reporter_, u"basDatabase.GetEventsByDate", [&](errors::StatementNumber& line) {
    line = 20;
    eventIds.clear();
    line = 30;
    connection().Errors().Clear();
    line = 40;
    auto rsEventDates = std::make_unique<Recordset>();
    line = 50;
    rsEventDates->SetCursorLocation(CursorLocation::Client);
    line = 60;
    const Text sql = u"SELECT * FROM EventDates WHERE (((EventDates.EventDate)=#" + dayKey + u"#));";
    line = 70;
    rsEventDates->Open(sql, connection(), CursorType::Dynamic, LockType::Unspecified, CommandOptions::Unspecified);
    line = 80;
    std::int16_t count = 0;
    line = 90;
    eventIds.assign(1, Text());
    line = 100;
    eventIds.at(0) = Text();
    line = 110;
    while (!rsEventDates->IsEOF()) {
      line = 120;
      const Text eventId = Text() + rsEventDates->Fields(u"EventID").value().appendedToEmptyText();
      line = 130;
      if (count > 0) {
        line = 140;
        eventIds.resize(static_cast<std::size_t>(count) + 1);
      }
      line = 160;
      eventIds.at(static_cast<std::size_t>(count)) = eventId;
      line = 170;
      if (count == INT16_MAX) throw errors::ProgramError(errors::number::kOverflow, u"Overflow");
      ++count;
      line = 180;
      rsEventDates->MoveNext();
      line = 110;
    }
    line = 200;
    rsEventDates->Close();
    line = 210;
    rsEventDates.reset();
    line = 220;
    return true;
  });
}

bool CalendarDatabase::GetEventData(const Text& eventId, StoredEvent& event) {
  return errors::Trap(reporter_, u"basDatabase.GetEventData", [&](errors::StatementNumber& line) {
    line = 20;
    event = StoredEvent();
    line = 30;
    connection().Errors().Clear();
    line = 40;
    auto rsEvents = std::make_unique<Recordset>();
    line = 50;
    rsEvents->SetCursorLocation(CursorLocation::Client);
    line = 60;
    const Text sql = u"SELECT * FROM Events WHERE (((Events.EventID)=" + IdentifierLiteral(eventId) + u"));";
    line = 70;
    rsEvents->Open(sql, connection(), CursorType::Dynamic, LockType::Unspecified, CommandOptions::Unspecified);
    // Read without testing EOF: an identifier without a row fails at 80.
    line = 80;
    event.eventId = Text() + rsEvents->Fields(u"EventID").value().appendedToEmptyText();
    line = 90;
    event.fields.eventName = Text() + rsEvents->Fields(u"EventName").value().appendedToEmptyText();
    line = 100;
    event.fields.allDayEvent = rsEvents->Fields(u"AllDayEvent").value().yesNoTextStrict();
    line = 110;
    event.fields.startTime = Text() + rsEvents->Fields(u"StartTime").value().appendedToEmptyText();
    line = 120;
    event.fields.endTime = Text() + rsEvents->Fields(u"EndTime").value().appendedToEmptyText();
    line = 130;
    event.fields.eventColor = Text() + rsEvents->Fields(u"EventColor").value().appendedToEmptyText();
    line = 140;
    event.fields.eventIcon = Text() + rsEvents->Fields(u"EventIcon").value().appendedToEmptyText();
    line = 150;
    event.fields.notes = Text() + rsEvents->Fields(u"Notes").value().appendedToEmptyText();
    line = 160;
    event.fields.recurring = rsEvents->Fields(u"Recurring").value().yesNoTextStrict();
    line = 170;
    rsEvents->Close();
    line = 180;
    rsEvents.reset();
    line = 190;
    return true;
  });
}

}  // namespace dadarivo::db
