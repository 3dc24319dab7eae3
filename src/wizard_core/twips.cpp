#include "wizard_core/twips.h"

#include <cmath>

namespace dadarivo::wizard_core {
namespace {

// A screen that reports no resolution is taken as the common 96 dpi.
double usableDpi(double logicalDpi) { return logicalDpi > 0 ? logicalDpi : 96.0; }

}  // namespace

int TwipsPerPixel(double logicalDpi) {
  const long perPixel = std::lround(kTwipsPerInch / usableDpi(logicalDpi));
  return perPixel > 0 ? static_cast<int>(perPixel) : 1;
}

int TwipsToPixels(int twips, double logicalDpi) {
  return static_cast<int>(std::lround(twips * usableDpi(logicalDpi) / kTwipsPerInch));
}

int TextWidthPixels(int widthTwips, double logicalDpi) { return widthTwips / TwipsPerPixel(logicalDpi); }

}  // namespace dadarivo::wizard_core
