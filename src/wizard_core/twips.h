#pragma once

namespace dadarivo::wizard_core {

// The window's layout is given in twips: 1440 to the inch, so 15 to a
// pixel on a screen of 96 logical dots per inch.
inline constexpr int kTwipsPerInch = 1440;

// Whole twips per pixel at the given logical resolution (15 at 96 dpi).
int TwipsPerPixel(double logicalDpi);

// A position or size in twips as the nearest whole number of pixels.
int TwipsToPixels(int twips, double logicalDpi);

// A width in twips as whole pixels the way the path box measures it: divided
// by the whole twips per pixel, truncating.
int TextWidthPixels(int widthTwips, double logicalDpi);

}  // namespace dadarivo::wizard_core
