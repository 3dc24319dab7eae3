#pragma once

#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QWidget>

class QPainter;
class QPaintEvent;

namespace dadarivo::qt_window {

// The program's picture, a calendar page, comes from the same drawing as the
// installed icon (dadarivo11.svg, built into the program).

// Draws the page whole, as large as fits and centred in `box`; nothing is
// drawn outside it.
void PaintCalendarPage(QPainter& painter, const QRectF& box);

// The page on a transparent size x size image.
QImage CalendarPageImage(int size);

// The window icon: the page at 32 x 32 and 16 x 16 pixels.
QIcon CalendarPageIcon();

// The window's picture box: shows the page whole at whatever size and pixel
// density the box has, so it is never cut off nor blurred by scaling.
class CalendarPagePicture final : public QWidget {
 public:
  explicit CalendarPagePicture(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace dadarivo::qt_window
