#include <vector>

#include "update/calendar_update.h"
#include "update/sixteen_bit_index.h"
#include "update/sql_text.h"
#include "yeardata/field_extraction.h"
#include "errors/trap.h"

namespace dadarivo::update {
namespace {

db::EventFields AllDayEvent(TextView title) {
  db::EventFields event;
  event.eventName = DoubleApostrophes(title);
  event.allDayEvent = u"1";
  event.startTime = u"0:00 AM";
  event.endTime = u"11:59 PM";
  event.recurring = u"0";
  return event;  // no colour, icon or notes
}

}  // namespace

bool CalendarUpdate::AddAllDayEvents(const YearTable& table) {
  return errors::Trap(reporter_, u"frmMain.AddAllDayEvents", [&] {
    std::vector<Text> eventIds;
    db::StoredEvent stored;
    std::vector<Text> dateList(1);
    Text newEventId;

    // True when the day already carries an all-day event of exactly this name.
    // An event that cannot be read does not count (its read has reported).
    const auto isPresent = [&](const Text& title) {
      for (const Text& eventId : eventIds) {
        if (eventId.empty()) continue;
        if (database_.GetEventData(eventId, stored) && stored.fields.eventName == title &&
            stored.fields.allDayEvent == u"True") {
          return true;
        }
      }
      return false;
    };

    const std::int16_t upperBound = UpperBound16(table.size());
    for (int i = 0; i <= upperBound; ++i) {
      const Text& record = table.at(static_cast<std::size_t>(i));
      const Text dayKey = yeardata::GetFieldRange(record, u"|", 1);
      const Text titles = yeardata::GetFieldRange(record, u"|", 3);
      if (titles.empty()) continue;

      // Read once per day: an event added for an earlier title of the same
      // record is not in this list.
      if (!database_.GetEventsByDate(dayKey, eventIds)) return false;

      for (std::int16_t j = 1;; j = NextFieldNumber(j)) {
        const Text title = yeardata::GetFieldRange(titles, u"^", j);
        if (title.empty()) break;
        if (isPresent(title)) {
          ++summary_.eventsAlreadyPresent;
          continue;
        }
        newEventId.clear();
        dateList.at(0) = dayKey;
        if (!database_.AddEventToDatabase(AllDayEvent(title), dateList, newEventId)) return false;
        ++summary_.eventsAdded;
      }
    }
    return true;
  });
}

}  // namespace dadarivo::update
