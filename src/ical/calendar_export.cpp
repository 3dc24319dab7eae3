#include "ical/calendar_export.h"

#include <cstddef>
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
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

void AddEvent(IcsWriter& calendar, const yeardata::ChurchDay& day, const EventContent& content,
              const std::string& stamp) {
  const std::string colour = CssColourOf(day.colour);
  const std::string colourWord = toUtf8(yeardata::ColourWord(day.colour));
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

// One event per observance with the note it owns; the season's note goes to
// the first. A note without an observance still belongs on its day: it
// becomes the season's event.
void AddDay(IcsWriter& calendar, const yeardata::ChurchDay& day, const std::string& stamp) {
  if (!day.date.ok()) {
    throw errors::ProgramError(errors::number::kTypeMismatch,
                               u"Type mismatch: " + fromUtf8(BasicDate(day.date)) + u" is not a day of the calendar");
  }
  std::vector<Text> titles;
  std::vector<Text> notes;
  for (const yeardata::DayObservance& observance : day.observances) {
    titles.push_back(observance.name);
    notes.push_back(observance.note);
  }
  if (day.seasonNote) {
    if (titles.empty()) {
      titles.emplace_back(yeardata::SeasonName(day.season));
      notes.emplace_back();
    }
    notes.front() = notes.front().empty() ? day.seasonNote->text : day.seasonNote->text + u' ' + notes.front();
  }
  const std::vector<std::string> uids = EventUids(day.date, titles);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    AddEvent(calendar, day, {uids[i], toUtf8(titles[i]), toUtf8(notes[i])}, stamp);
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

std::string ExportYearAsICalendar(const yeardata::ChurchYear& days, int year, const ExportOptions& options) {
  const std::string stamp = UtcValue(options.stamp.value_or(StartOfYear(year)));
  IcsWriter calendar;
  BeginCalendar(calendar, year);
  for (const yeardata::ChurchDay& day : days) AddDay(calendar, day, stamp);
  calendar.End("VCALENDAR");
  return calendar.text();
}

}  // namespace dadarivo::ical
