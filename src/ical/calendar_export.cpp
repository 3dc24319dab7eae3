#include "ical/calendar_export.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "ical/calendar_days.h"
#include "ical/event_identity.h"
#include "ical/ics_writer.h"
#include "platform/program_info.h"

// The calendar carries no METHOD: it is published to be imported or
// subscribed to, not sent as a request. Without METHOD, DTSTAMP tells when the
// event's information last changed, not when the file was made. A year's
// data is constant, so the default stamp is fixed too (the first moment of
// the year): exporting a year twice gives the same file, which can be
// compared, published without churn and re-imported without noise.

namespace dadarivo::ical {
namespace {

// The year's events never change; calendars need not reload often.
constexpr int kRefreshWeeks = 1;

std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// A DATE-TIME in UTC: 20110101T000000Z.
std::string UtcValue(std::chrono::sys_seconds moment) {
  const auto day = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::hh_mm_ss time{moment - day};
  return BasicDate(std::chrono::year_month_day{day}) + "T" + TwoDigits(time.hours().count()) +
         TwoDigits(time.minutes().count()) + TwoDigits(time.seconds().count()) + "Z";
}

std::chrono::sys_seconds StartOfYear(int year) {
  return std::chrono::sys_days{std::chrono::year{year} / std::chrono::January / 1};
}

struct EventContent {
  std::string uid;
  std::string title;
  std::string note;  // empty: no DESCRIPTION
};

void AddEvent(IcsWriter& calendar, const CalendarDay& day, const EventContent& content, const std::string& stamp) {
  const std::string colour = CssColourOf(day.fields.colour);
  const std::string colourWord = toUtf8(day.fields.colour);
  const std::chrono::year_month_day nextDay{std::chrono::sys_days{day.date} + std::chrono::days{1}};

  calendar.Begin("VEVENT");
  calendar.AddText("UID", content.uid);
  calendar.AddValue("DTSTAMP", stamp);
  calendar.AddValue("DTSTART", BasicDate(day.date), "VALUE=DATE");
  calendar.AddValue("DTEND", BasicDate(nextDay), "VALUE=DATE");
  calendar.AddText("SUMMARY", content.title);
  if (!content.note.empty()) calendar.AddText("DESCRIPTION", content.note);
  calendar.AddValue("TRANSP", "TRANSPARENT");
  calendar.AddText("COLOR", colour);
  calendar.AddText("CATEGORIES", colourWord);
  calendar.End("VEVENT");
}

// Each title's share of the day's note: the pieces its name owns, and for
// the first title also the pieces no name of the day owns, in note order.
std::vector<Text> NoteShares(const DayFields& fields, std::size_t titleCount, const NotePartsLookup& noteParts) {
  std::vector<Text> shares(titleCount);
  if (fields.note.empty() || !noteParts) {
    if (!shares.empty()) shares.front() = fields.note;
    return shares;
  }
  for (const OwnedNotePart& part : noteParts(fields)) {
    const auto found = std::find(fields.names.begin(), fields.names.end(), part.owner);
    const std::size_t holder =
        part.owner.empty() || found == fields.names.end() ? 0 : static_cast<std::size_t>(found - fields.names.begin());
    if (holder >= shares.size()) continue;
    Text& share = shares[holder];
    if (!share.empty()) share += u' ';
    share += part.text;
  }
  return shares;
}

void AddDay(IcsWriter& calendar, const CalendarDay& day, const NotePartsLookup& noteParts,
            const std::string& stamp) {
  // A note without a name still belongs on its day: it becomes the season's event.
  const std::vector<Text> titles = day.fields.names.empty() ? std::vector<Text>{day.season} : day.fields.names;
  const std::vector<std::string> uids = EventUids(day.date, titles);
  const std::vector<Text> notes = NoteShares(day.fields, titles.size(), noteParts);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    AddEvent(calendar, day, {uids[i], toUtf8(titles[i]), toUtf8(ReadableNote(notes[i]))}, stamp);
  }
}

void BeginCalendar(IcsWriter& calendar, int year) {
  const std::string prodid = "-//" + toUtf8(program_info::kProductName) + "//" + toUtf8(program_info::kExecutableName) +
                             " " + toUtf8(program_info::kVersion) + "//EN";
  const std::string name = "Church year " + std::to_string(year);
  const std::string refresh = "P" + std::to_string(kRefreshWeeks) + "W";

  calendar.Begin("VCALENDAR");
  calendar.AddText("VERSION", "2.0");
  calendar.AddText("PRODID", prodid);
  calendar.AddText("CALSCALE", "GREGORIAN");
  calendar.AddText("NAME", name);
  calendar.AddText("X-WR-CALNAME", name);
  // Required by the property's definition, though DURATION is its only type.
  calendar.AddValue("REFRESH-INTERVAL", refresh, "VALUE=DURATION");
  // The older name of the same interval, for programs that read only that.
  calendar.AddValue("X-PUBLISHED-TTL", refresh);
}

}  // namespace

Text NoOwnerRecorded(const DayFields&) { return Text(); }

NotePartsLookup WholeNoteTo(NoteOwnerLookup noteOwner) {
  if (!noteOwner) return {};
  return [noteOwner = std::move(noteOwner)](const DayFields& day) {
    return std::vector<OwnedNotePart>{{noteOwner(day), day.note}};
  };
}

std::string ExportYearAsICalendar(const yeardata::YearTable& table, int year, const NoteOwnerLookup& noteOwner,
                                  const ExportOptions& options) {
  return ExportYearAsICalendar(table, year, WholeNoteTo(noteOwner), options);
}

std::string ExportYearAsICalendar(const yeardata::YearTable& table, int year, const NotePartsLookup& noteParts,
                                  const ExportOptions& options) {
  const std::string stamp = UtcValue(options.stamp.value_or(StartOfYear(year)));
  IcsWriter calendar;
  BeginCalendar(calendar, year);
  for (const CalendarDay& day : ReadCalendarDays(table)) AddDay(calendar, day, noteParts, stamp);
  calendar.End("VCALENDAR");
  return calendar.text();
}

}  // namespace dadarivo::ical
