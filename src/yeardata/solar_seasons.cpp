#include "yeardata/solar_seasons.h"

#include <cmath>

#include <libnova/nutation.h>
#include <libnova/solar.h>

namespace dadarivo::yeardata {
namespace {

constexpr double kJ2000 = 2451545.0;  // Julian day of 2000-01-01 12:00 TT
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kArcsecond = 1.0 / 3600.0;  // in degrees
constexpr double kTropicalYearDays = 365.2422;

// Apparent geocentric longitude of the Sun in degrees [0, 360) at a Julian
// ephemeris day (TT).
double ApparentSolarLongitude(double jde) {
  ln_helio_posn sun{};
  ln_get_solar_geom_coords(jde, &sun);  // VSOP87, ecliptic and equinox of J2000
  const double centuries = (jde - kJ2000) / 36525.0;
  // General precession in longitude from J2000 to the date. With the Sun's
  // latitude below an arcsecond, the tilt of the ecliptic adds nothing a
  // second of time could show.
  const double precession = (5028.796195 * centuries + 1.1054348 * centuries * centuries) * kArcsecond;
  const double toFk5 = -0.09033 * kArcsecond;
  ln_nutation nutation{};
  ln_get_nutation(jde, &nutation);
  const double aberration = -20.4898 * kArcsecond / sun.R;
  const double longitude = sun.L + precession + toFk5 + nutation.longitude + aberration;
  return std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
}

// TT minus UT in seconds at a decimal year (Espenak and Meeus, "Five
// Millennium Canon of Solar Eclipses", valid 2005-2150).
double DeltaTSeconds(double decimalYear) {
  if (decimalYear < 2050.0) {
    const double t = decimalYear - 2000.0;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  const double u = (decimalYear - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - decimalYear);
}

}  // namespace

std::chrono::sys_seconds SeasonStart(int year, SolarSeason season) {
  const auto quarter = static_cast<int>(season);
  const double targetLongitude = 90.0 * quarter;
  // Start near March 20, 00:00 of the year plus a quarter year per season; the
  // longitude grows about a degree a day, so Newton's steps close in fast.
  const double march20 =
      kUnixEpochJulianDay +
      static_cast<double>(std::chrono::sys_days{std::chrono::year{year} / 3 / 20}.time_since_epoch().count());
  double jde = march20 + quarter * kTropicalYearDays / 4.0;
  for (int step = 0; step < 30; ++step) {
    const double behind = std::remainder(targetLongitude - ApparentSolarLongitude(jde), 360.0);
    jde += behind * kTropicalYearDays / 360.0;
    if (std::fabs(behind) < 1e-8) break;  // about a thousandth of a second
  }
  const double decimalYear = year + (jde - march20) / kTropicalYearDays + 0.22;
  const double unixSeconds = (jde - kUnixEpochJulianDay) * 86400.0 - DeltaTSeconds(decimalYear);
  return std::chrono::sys_seconds{std::chrono::seconds{std::llround(unixSeconds)}};
}

}  // namespace dadarivo::yeardata
