#include "yeardata/church_seasons.h"

#include <array>
#include <string_view>
#include <utility>

namespace dadarivo::yeardata {
namespace {

// The keys of the observances that open the seasons.
constexpr std::array<std::pair<std::string_view, Season>, 6> kSeasonOpeners{{
    {"epiphany", Season::AfterEpiphany},
    {"ash-wednesday", Season::Lent},
    {"easter", Season::Easter},
    {"pentecost", Season::AfterPentecost},
    {"advent-1", Season::Advent},
    {"christmas", Season::Christmas},
}};

}  // namespace

void MarkSeasons(ChurchYear& year) {
  Season season = Season::Christmas;
  for (ChurchDay& day : year) {
    for (const DayObservance& observance : day.observances) {
      for (const auto& [opener, opened] : kSeasonOpeners) {
        if (observance.key == opener) season = opened;
      }
    }
    day.season = season;
  }
}

}  // namespace dadarivo::yeardata
