#pragma once

#include <functional>

#include "common/text.h"

class QWidget;

namespace dadarivo::qt_window {

// Width of a text in pixels as it would be drawn.
using TextMeasure = std::function<int(TextView text)>;

// Shortens a path so that it measures at most maxWidth:
// - a path that fits comes back unchanged;
// - otherwise the beginning (at least the first component) and the file name
//   stay, and "..." stands for the components between them, keeping as many
//   leading components as fit ("/home/user/.../dbcalndr.mdb");
// - if that does not fit even with the first component alone, the beginning
//   goes too ("...\dbcalndr.mdb");
// - failing that, the file name itself is cut and ends in "..." ("dbcal...").
// Both "/" and "\" separate components. The result is never shorter than
// "...", even where that does not fit.
Text CompactPath(TextView path, int maxWidth, const TextMeasure& measure);

// The path shortened for display in `window`'s font to widthTwips, converted
// to whole pixels with the screen's twips per pixel (truncating).
Text CompactPathForDisplay(const Text& path, int widthTwips, const QWidget& window);

}  // namespace dadarivo::qt_window
