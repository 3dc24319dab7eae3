#include "yeardata/solar_seasons.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "yeardata/season_starts_table.h"  // worked out with libnova at build time
#include "yeardata/supported_years.h"

namespace dadarivo::yeardata {

std::chrono::sys_seconds SeasonStart(int year, SolarSeason season) {
  const auto found = std::find_if(std::begin(generated::kSeasonStarts), std::end(generated::kSeasonStarts),
                                  [&](const generated::SeasonStartMoment& moment) {
                                    return moment.year == year && moment.season == static_cast<int>(season);
                                  });
  if (found == std::end(generated::kSeasonStarts)) {
    throw errors::ProgramError(errors::number::kInvalidProcedureCall,
                               FromUtf8("The seasons of " + std::to_string(year) + " are outside " +
                                        std::to_string(kFirstSupportedYear) + " to " +
                                        std::to_string(kLastSupportedYear) + "."));
  }
  return std::chrono::sys_seconds{std::chrono::seconds{found->unixSeconds}};
}

}  // namespace dadarivo::yeardata
