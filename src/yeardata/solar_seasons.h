#pragma once

#include <chrono>

namespace dadarivo::yeardata {

// The four moments when the Sun's apparent geocentric longitude reaches
// 0, 90, 180 and 270 degrees.
enum class SolarSeason { MarchEquinox = 0, JuneSolstice = 1, SeptemberEquinox = 2, DecemberSolstice = 3 };

// The moment of the season's start in `year`, in UTC, to the second, for the
// supported years; any other year throws errors::ProgramError.
//
// The moments are worked out at build time (tools/year_dates_generator): the
// Sun's geometric longitude comes from libnova's VSOP87 theory (referred to
// the J2000 equinox); precession to the equinox of date (IAU 2006), the FK5
// correction, nutation (libnova, IAU 1980) and aberration make it the
// apparent longitude, which is solved for in Terrestrial Time. Delta T
// (Espenak and Meeus' polynomials) turns the moment into UTC. Against an
// independent ephemeris the moments agree within a minute over 2007-2099;
// the remaining spread is mostly the forecast of Delta T late in the century.
std::chrono::sys_seconds SeasonStart(int year, SolarSeason season);

}  // namespace dadarivo::yeardata
