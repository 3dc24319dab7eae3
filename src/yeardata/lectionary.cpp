#include "yeardata/lectionary.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "yeardata/church_year_under_way.h"
#include "yeardata/easter.h"
#include "yeardata/observance_rules.h"

namespace dadarivo::yeardata {
namespace {

using std::chrono::days;
using std::chrono::Sunday;

// The observances of the rules table that name a Sunday of the cycle when
// they fall on one.
constexpr std::string_view kNamedSundays[] = {"epiphany",        "baptism-of-the-lord",
                                              "transfiguration", "lent-1",
                                              "lent-2",          "lent-3",
                                              "lent-4",          "lent-5",
                                              "palm-sunday",     "easter",
                                              "easter-2",        "easter-3",
                                              "easter-4",        "easter-5",
                                              "easter-6",        "easter-7",
                                              "pentecost",       "trinity-sunday",
                                              "christ-the-king", "advent-1",
                                              "advent-2",        "advent-3",
                                              "advent-4",        "christmas"};

// The numbered names lectionary mode gives: "christmas-1" and "christmas-2",
// "epiphany-2" to "epiphany-9", "proper-1" to "proper-28".
struct NumberedSundays {
  std::string_view prefix;
  int first;
  int last;
};
constexpr NumberedSundays kNumberedSundays[] = {{"christmas-", 1, 2}, {"epiphany-", 2, 9}, {"proper-", 1, 28}};

std::string Ordinal(int n) {
  const int lastTwo = n % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

struct SundayName {
  std::string name;
  std::string key;
};

// The name of the cycle for a Sunday the rules table leaves unnamed.
std::optional<SundayName> CycleNameOf(CivilDay sunday) {
  const std::chrono::year_month_day date{sunday};
  const int year = static_cast<int>(date.year());
  const unsigned month = static_cast<unsigned>(date.month());
  const unsigned day = static_cast<unsigned>(date.day());
  if ((month == 12 && day >= 26) || (month == 1 && day == 1))
    return SundayName{"1st Sunday after Christmas Day", "christmas-1"};
  if (month == 1 && day >= 2 && day <= 5) return SundayName{"2nd Sunday after Christmas Day", "christmas-2"};

  const CivilDay easter = WesternEaster(year);
  const CivilDay baptism = WeekdayAfter(MakeDay(year, 1, 6), Sunday);
  const CivilDay transfiguration = WeekdayBefore(easter - days{46}, Sunday);
  if (sunday > baptism && sunday < transfiguration) {
    const int n = static_cast<int>((sunday - baptism).count() / 7) + 1;
    return SundayName{Ordinal(n) + " Sunday after the Epiphany", "epiphany-" + std::to_string(n)};
  }
  const CivilDay pentecost = easter + days{49};
  const CivilDay christTheKing = FirstSundayOfAdvent(year) - days{7};
  if (sunday > pentecost + days{7} && sunday < christTheKing) {
    const int n = static_cast<int>((sunday - pentecost).count() / 7);
    // Proper 1 is the Sunday from May 8 to 14, each next one a week later.
    const int proper = static_cast<int>((sunday - MakeDay(year, 5, 8)).count() / 7) + 1;
    return SundayName{Ordinal(n) + " Sunday after Pentecost (Proper " + std::to_string(proper) + ")",
                      "proper-" + std::to_string(proper)};
  }
  return std::nullopt;
}

bool NamesSunday(const DayObservance& observance) {
  return std::find(std::begin(kNamedSundays), std::end(kNamedSundays), observance.key) != std::end(kNamedSundays);
}

// Church observances come before the others in the rules table: those
// before New Year's Day.
bool IsChurchObservance(std::string_view key) {
  for (const ObservanceRule& rule : ObservanceRules()) {
    if (rule.key == "new-years-day") return false;
    if (rule.key == key) return true;
  }
  return false;
}

// "Year C.", then " Readings: ..." (closed with a full stop when the
// parish's text does not end a sentence), then the note the observance had.
Text LectionaryNote(char letter, const std::string& key, const Text& ownNote, const ParishOptions& parish) {
  std::string lead = std::string("Year ") + letter + ".";
  if (const auto found = parish.readings.find({letter, key});
      found != parish.readings.end() && !found->second.empty()) {
    const std::string& readings = found->second;
    lead += " Readings: " + readings;
    if (const char end = readings.back(); end != '.' && end != '!' && end != '?') lead += '.';
  }
  Text note = FromUtf8(lead);
  if (!ownNote.empty()) note += u' ' + ownNote;
  return note;
}

}  // namespace

char LectionaryYear(CivilDay day) {
  const int churchYear = ChurchYearUnderWay(std::chrono::year_month_day{day});
  constexpr char kLetters[] = {'C', 'A', 'B'};
  return kLetters[churchYear % 3];
}

bool IsLectionarySundayKey(std::string_view key) {
  if (std::find(std::begin(kNamedSundays), std::end(kNamedSundays), key) != std::end(kNamedSundays)) return true;
  for (const NumberedSundays& numbered : kNumberedSundays) {
    if (!key.starts_with(numbered.prefix)) continue;
    const std::string_view number = key.substr(numbered.prefix.size());
    for (int n = numbered.first; n <= numbered.last; ++n) {
      if (number == std::to_string(n)) return true;
    }
  }
  return false;
}

void ApplyLectionary(ChurchYear& days, const ParishOptions& parish) {
  if (!parish.lectionary) return;
  for (ChurchDay& day : days) {
    const CivilDay date{day.date};
    if (std::chrono::weekday{date} != Sunday) continue;
    auto cycle = std::find_if(day.observances.begin(), day.observances.end(), NamesSunday);
    if (cycle == day.observances.end()) {
      const std::optional<SundayName> name = CycleNameOf(date);
      if (!name) continue;
      const auto civil =
          std::find_if(day.observances.begin(), day.observances.end(),
                       [](const DayObservance& observance) { return !IsChurchObservance(observance.key); });
      cycle = day.observances.insert(civil, DayObservance{FromUtf8(name->name), name->key, Text()});
    }
    const char letter = LectionaryYear(date);
    cycle->note = LectionaryNote(letter, cycle->key, cycle->note, parish);
    day.lectionaryKey = cycle->key;
  }
}

}  // namespace dadarivo::yeardata
