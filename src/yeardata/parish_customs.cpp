#include "yeardata/parish_customs.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>

namespace dadarivo::yeardata {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

bool Holds(const ChurchDay& day, std::string_view key) {
  return std::any_of(day.observances.begin(), day.observances.end(),
                     [&](const DayObservance& observance) { return observance.key == key; });
}

ChurchDay* DayWith(ChurchYear& year, std::string_view key) {
  const auto found = std::find_if(year.begin(), year.end(), [&](const ChurchDay& day) { return Holds(day, key); });
  return found == year.end() ? nullptr : &*found;
}

ChurchDay* DayOn(ChurchYear& year, sys_days date) {
  const auto found =
      std::find_if(year.begin(), year.end(), [&](const ChurchDay& day) { return sys_days{day.date} == date; });
  return found == year.end() ? nullptr : &*found;
}

// The federal holidays on a fixed day, which 5 U.S.C. 6103(b) and Executive
// Order 11582 keep on the Friday before when they fall on a Saturday and on
// the Monday after when on a Sunday. The Monday holidays never need it.
struct FederalHoliday {
  std::u16string_view name;  // as the year names it
  std::string_view key;      // the key of the day kept
  unsigned month;
  unsigned day;
  int firstYear;
};
constexpr FederalHoliday kFixedHolidays[] = {
    {u"New Year's Day", "new-years-day-observed-us", 1, 1, 0},
    {u"Juneteenth National Independence Day", "juneteenth-observed-us", 6, 19, 2021},
    {u"US Independence Day", "independence-day-observed-us", 7, 4, 0},
    {u"Veterans Day", "veterans-day-observed-us", 11, 11, 0},
    {u"Christmas Day", "christmas-observed-us", 12, 25, 0},
};

// The day a holiday on `day` is kept, when that is another day.
std::optional<sys_days> KeptOn(sys_days day) {
  const std::chrono::weekday weekday{day};
  if (weekday == std::chrono::Saturday) return day - days{1};
  if (weekday == std::chrono::Sunday) return day + days{1};
  return std::nullopt;
}

void AddObserved(ChurchYear& year, sys_days kept, std::u16string_view name, std::string_view key) {
  if (ChurchDay* day = DayOn(year, kept)) {
    day->observances.push_back({Text(name) + u" (observed)", std::string(key), Text()});
  }
}

}  // namespace

void ApplyColourCustoms(ChurchYear& year, const ParishOptions& parish) {
  if (parish.blueAdvent) {
    if (const ChurchDay* advent = DayWith(year, "advent-1")) {
      const std::chrono::year_month_day from = advent->date;
      for (ChurchDay& day : year) {
        if (day.date >= from && day.date <= from.year() / std::chrono::December / 24) day.colour = Colour::Blue;
      }
    }
  }
  if (parish.rose) {
    for (const std::string_view key : {"advent-3", "lent-4"}) {
      if (ChurchDay* day = DayWith(year, key)) day->colour = Colour::Rose;
    }
  }
}

void ApplyObservedDays(ChurchYear& year, const ParishOptions& parish) {
  if (!parish.observed || year.empty()) return;
  const int civilYear = static_cast<int>(year.front().date.year());
  // A New Year's Day on a Saturday is kept on December 31 of the year before,
  // so the year being written holds next year's; the other days of next year
  // fall outside it and are passed over.
  for (const int y : {civilYear, civilYear + 1}) {
    for (const FederalHoliday& holiday : kFixedHolidays) {
      if (y < holiday.firstYear) continue;
      const sys_days day = std::chrono::year{y} / holiday.month / holiday.day;
      if (const auto kept = KeptOn(day)) AddObserved(year, *kept, holiday.name, holiday.key);
    }
  }
  // Holocaust Remembrance Day, 27 Nisan, is kept on the Thursday before when
  // it falls on a Friday and on the Monday after when on a Sunday.
  if (const ChurchDay* remembrance = DayWith(year, "yom-hashoah")) {
    const sys_days day{remembrance->date};
    const std::chrono::weekday weekday{day};
    std::optional<sys_days> kept;
    if (weekday == std::chrono::Friday) kept = day - days{1};
    if (weekday == std::chrono::Sunday) kept = day + days{1};
    if (kept) AddObserved(year, *kept, u"Holocaust Remembrance Day", "yom-hashoah-observed");
  }
}

}  // namespace dadarivo::yeardata
