#include <vector>

#include "update/calendar_update.h"
#include "update/sixteen_bit_index.h"
#include "update/sql_text.h"
#include "yeardata/field_extraction.h"
#include "errors/trap.h"

namespace dadarivo::update {
namespace {

// The event record is one array of nine texts, filled in the read layout by
// GetEventData and in the write layout (indices 0..7) for AddEventToDatabase.
constexpr std::size_t kEventRecordSize = 9;

enum ReadLayout : std::size_t { kReadEventName = 1, kReadAllDayEvent = 2 };

void FillAllDayEvent(std::vector<Text>& eventRecord, TextView title) {
  eventRecord[0] = DoubleApostrophes(title);  // EventName
  eventRecord[1] = u"1";                      // AllDayEvent
  eventRecord[2] = u"0:00 AM";                // StartTime
  eventRecord[3] = u"11:59 PM";               // EndTime
  eventRecord[4] = Text();                    // EventColor
  eventRecord[5] = Text();                    // EventIcon
  eventRecord[6] = Text();                    // Notes
  eventRecord[7] = u"0";                      // Recurring
}

}  // namespace

bool CalendarUpdate::AddAllDayEvents(const YearTable& table) {
  return errors::Trap(reporter_, u"frmMain.AddAllDayEvents", [&] {
    std::vector<Text> eventIds;
    std::vector<Text> eventRecord(kEventRecordSize);
    std::vector<Text> dateList(1);
    Text newEventId;

    // True when the day already carries an all-day event of exactly this name.
    // An event that cannot be read does not count (its read has reported).
    const auto isPresent = [&](const Text& title) {
      for (const Text& eventId : eventIds) {
        if (eventId.empty()) continue;
        if (database_.GetEventData(eventId, eventRecord) && eventRecord.at(kReadEventName) == title &&
            eventRecord.at(kReadAllDayEvent) == u"True") {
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
        FillAllDayEvent(eventRecord, title);
        dateList.at(0) = dayKey;
        if (!database_.AddEventToDatabase(eventRecord, dateList, newEventId)) return false;
        ++summary_.eventsAdded;
      }
    }
    return true;
  });
}

}  // namespace dadarivo::update
