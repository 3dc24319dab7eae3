#include <QFontMetrics>
#include <QWidget>

#include "wizard/compact_path.h"
#include "wizard/qt_text.h"
#include "wizard/twips.h"

namespace dadarivo::wizard {

Text CompactPathForDisplay(const Text& path, int widthTwips, const QWidget& window) {
  const int pixelWidth = widthTwips / TwipsPerPixel(window.logicalDpiX());
  const QFontMetrics metrics(window.font());
  return CompactPath(path, pixelWidth,
                     [&metrics](TextView text) { return metrics.horizontalAdvance(toQString(text)); });
}

}  // namespace dadarivo::wizard
