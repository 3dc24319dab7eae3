#include "wizard/calendar_page_image.h"

#include <QImage>
#include <QPainter>

namespace dadarivo::wizard {

QPixmap CalendarPagePixmap(int size) {
  QImage image(size, size, QImage::Format_RGB888);
  image.fill(QColor(192, 192, 192));

  QPainter painter(&image);
  const qreal unit = size / 16.0;  // drawn on a 16-unit grid so every size matches
  const QRectF page(unit, unit * 1.5, unit * 14, unit * 13.5);

  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::white);
  painter.drawRect(page);

  // Binding strip across the top of the page.
  painter.setBrush(QColor(192, 0, 0));
  painter.drawRect(QRectF(page.left(), page.top(), page.width(), unit * 3.5));

  // Rings that hold the page.
  painter.setBrush(QColor(96, 96, 96));
  for (const qreal x : {unit * 4, unit * 11}) {
    painter.drawRect(QRectF(x, unit * 0.5, unit, unit * 2.5));
  }

  // A grid of days, with one of them marked.
  const qreal cell = unit * 2;
  const qreal left = page.left() + unit;
  const qreal top = page.top() + unit * 4.5;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) {
      const QRectF day(left + column * cell + unit * 0.3, top + row * cell + unit * 0.3, cell - unit * 0.6,
                       cell - unit * 0.6);
      const bool marked = row == 2 && column == 3;
      painter.fillRect(day, marked ? QColor(128, 0, 128) : QColor(160, 160, 160));
    }
  }
  painter.end();
  return QPixmap::fromImage(image);
}

QIcon CalendarPageIcon() {
  QIcon icon;
  icon.addPixmap(CalendarPagePixmap(32));
  icon.addPixmap(CalendarPagePixmap(16));
  return icon;
}

}  // namespace dadarivo::wizard
