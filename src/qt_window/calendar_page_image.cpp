#include "qt_window/calendar_page_image.h"

#include <QPainter>
#include <QSvgRenderer>

namespace dadarivo::qt_window {
namespace {

// Built into the program from data/icons by the resource compiler.
constexpr char kCalendarPageResource[] = ":/dadarivo11/icons/dadarivo11.svg";

}  // namespace

void PaintCalendarPage(QPainter& painter, const QRectF& box) {
  QSvgRenderer drawing{QString::fromLatin1(kCalendarPageResource)};
  if (!drawing.isValid()) return;  // a picture is decoration: none is better than a failure
  // The drawing keeps its own proportions inside the box.
  const QSizeF page = drawing.viewBoxF().size().scaled(box.size(), Qt::KeepAspectRatio);
  const QRectF target(box.center() - QPointF(page.width() / 2, page.height() / 2), page);
  drawing.render(&painter, target);
}

QImage CalendarPageImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintCalendarPage(painter, QRectF(0, 0, size, size));
  painter.end();
  return image;
}

QIcon CalendarPageIcon() {
  QIcon icon;
  for (const int size : {32, 16}) icon.addPixmap(QPixmap::fromImage(CalendarPageImage(size)));
  return icon;
}

CalendarPagePicture::CalendarPagePicture(QWidget* parent) : QWidget(parent) {}

void CalendarPagePicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintCalendarPage(painter, QRectF(rect()));
}

}  // namespace dadarivo::qt_window
