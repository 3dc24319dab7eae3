#include <QFontMetrics>
#include <QWidget>

#include "qt_window/compact_path.h"
#include "qt_window/qt_text.h"
#include "wizard_core/twips.h"

namespace dadarivo::qt_window {

Text CompactPathForDisplay(const Text& path, int widthTwips, const QWidget& window) {
  const int pixelWidth = wizard_core::TextWidthPixels(widthTwips, window.logicalDpiX());
  const QFontMetrics metrics(window.font());
  return CompactPath(path, pixelWidth,
                     [&metrics](TextView text) { return metrics.horizontalAdvance(ToQString(text)); });
}

}  // namespace dadarivo::qt_window
