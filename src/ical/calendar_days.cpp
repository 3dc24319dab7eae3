#include "ical/calendar_days.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "yeardata/field_extraction.h"

namespace dadarivo::ical {
namespace {

// The observances that open a season; the year table starts in Christmastide.
constexpr TextView kSeasonAtNewYear = u"Christmas";
constexpr std::array<std::pair<TextView, TextView>, 6> kSeasonOpeners{{
    {u"Epiphany of the Lord", u"Season after Epiphany"},
    {u"Ash Wednesday", u"Lent"},
    {u"Resurrection of the Lord", u"Easter"},
    {u"Day of Pentecost", u"Season after Pentecost"},
    {u"1st Sunday Of Advent", u"Advent"},
    {u"Christmas Day", u"Christmas"},
}};

[[noreturn]] void ThrowNotADay(TextView dayKey) {
  throw errors::ProgramError(errors::number::kTypeMismatch,
                             u"Type mismatch: \"" + Text(dayKey) + u"\" is not a date written month/day/year");
}

// "3/13/2011" -> 2011-03-13; anything else is refused.
std::chrono::year_month_day ParseDayKey(TextView dayKey) {
  const std::string ascii = toUtf8(dayKey);
  std::array<int, 3> parts{};
  const char* at = ascii.data();
  const char* const end = ascii.data() + ascii.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != '/') ThrowNotADay(dayKey);
      ++at;
    }
    const auto [next, error] = std::from_chars(at, end, parts[i]);
    if (error != std::errc() || next == at) ThrowNotADay(dayKey);
    at = next;
  }
  if (at != end) ThrowNotADay(dayKey);
  const std::chrono::year_month_day date{std::chrono::year{parts[2]},
                                         std::chrono::month{static_cast<unsigned>(parts[0])},
                                         std::chrono::day{static_cast<unsigned>(parts[1])}};
  if (parts[0] < 1 || parts[1] < 1 || !date.ok()) ThrowNotADay(dayKey);
  return date;
}

std::vector<Text> SplitNames(TextView titles) {
  std::vector<Text> names;
  if (titles.empty()) return names;
  for (std::int16_t field = 1;; ++field) {
    Text name = yeardata::GetField(titles, u"^", field);
    if (name.empty()) break;
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

Text ReadableNote(TextView storedNote) {
  Text note;
  note.reserve(storedNote.size());
  for (std::size_t i = 0; i < storedNote.size(); ++i) {
    note += storedNote[i];
    if (storedNote[i] == u'\'' && i + 1 < storedNote.size() && storedNote[i + 1] == u'\'') ++i;
  }
  return note;
}

std::vector<CalendarDay> ReadCalendarDays(const yeardata::YearTable& table) {
  std::vector<CalendarDay> days;
  Text season(kSeasonAtNewYear);
  for (const Text& record : table) {
    DayFields fields{yeardata::GetField(record, u"|", 1), yeardata::GetField(record, u"|", 2),
                     SplitNames(yeardata::GetField(record, u"|", 3)), yeardata::GetField(record, u"|", 4)};
    for (const Text& name : fields.names) {
      for (const auto& [opener, opened] : kSeasonOpeners) {
        if (name == opener) season = opened;
      }
    }
    if (fields.names.empty() && fields.note.empty()) continue;
    const std::chrono::year_month_day date = ParseDayKey(fields.dayKey);
    days.push_back({date, std::move(fields), season});
  }
  return days;
}

}  // namespace dadarivo::ical
