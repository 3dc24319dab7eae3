#include "yeardata/season_days_in_zone.h"

#include <algorithm>
#include <string_view>

#include "yeardata/observance_rules.h"
#include "yeardata/solar_seasons.h"

namespace dadarivo::yeardata {

void MoveSeasonDaysToZone(ChurchYear& days, const ZoneRule& zone) {
  if (days.empty()) return;
  const int year = static_cast<int>(days.front().date.year());
  const CivilDay first{days.front().date};
  const struct {
    std::string_view key;
    SolarSeason season;
  } kSeasons[] = {{"march-equinox", SolarSeason::MarchEquinox},
                  {"june-solstice", SolarSeason::JuneSolstice},
                  {"september-equinox", SolarSeason::SeptemberEquinox},
                  {"december-solstice", SolarSeason::DecemberSolstice}};
  for (const auto& [key, season] : kSeasons) {
    const CivilDay target = zone.CivilDayAt(SeasonStart(year, season));
    const auto index = static_cast<std::size_t>((target - first).count());
    if (index >= days.size()) continue;  // never: a season's day is days from the year's ends
    for (ChurchDay& day : days) {
      auto& names = day.observances;
      const auto found = std::find_if(names.begin(), names.end(), [&](const DayObservance& o) { return o.key == key; });
      if (found == names.end() || &day == &days[index]) continue;
      const DayObservance moved = *found;
      names.erase(found);
      // Into the table's order among the observances of its new day.
      auto& into = days[index].observances;
      const std::size_t rank = RuleRank(moved.name);
      into.insert(
          std::find_if(into.begin(), into.end(), [&](const DayObservance& o) { return RuleRank(o.name) > rank; }),
          moved);
      break;
    }
  }
}

}  // namespace dadarivo::yeardata
