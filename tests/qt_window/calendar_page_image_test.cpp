// The calendar page is drawn whole inside its box at every size and pixel
// density: nothing outside the box, nothing cut off at its edges.
#include <cmath>
#include <optional>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "qt_window/calendar_page_image.h"

namespace dadarivo::qt_window {
namespace {

// The smallest rectangle holding every pixel that is not fully transparent.
std::optional<QRect> drawnBounds(const QImage& image) {
  std::optional<QRect> bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) == 0) continue;
      bounds = bounds ? bounds->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

QImage transparentImage(QSize devicePixels, qreal ratio) {
  QImage image(devicePixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(ratio);
  return image;
}

struct Scale {
  QSize box;  // in device-independent pixels
  qreal ratio;
};

// The box is 735 x 675 twips: 49 x 45 pixels at 96 dpi, 74 x 68 at 144, 98 x 90 at 192.
const Scale kScales[] = {{{49, 45}, 1.0}, {{49, 45}, 1.25}, {{49, 45}, 1.5}, {{49, 45}, 2.0},
                         {{49, 45}, 3.0}, {{74, 68}, 1.0},  {{74, 68}, 1.5}, {{98, 90}, 1.0},
                         {{98, 90}, 2.0}, {{45, 49}, 1.0},  {{16, 16}, 1.0}};

TEST(CalendarPage, DrawnWholeInsideItsBoxAtEveryScale) {
  constexpr int kMargin = 20;  // device pixels around the box, to see anything drawn outside it
  for (const auto& scale : kScales) {
    SCOPED_TRACE(testing::Message() << scale.box.width() << " x " << scale.box.height() << " at ratio " << scale.ratio);
    const QSize boxPixels(static_cast<int>(std::ceil(scale.box.width() * scale.ratio)),
                          static_cast<int>(std::ceil(scale.box.height() * scale.ratio)));

    // Drawn with nothing to clip it.
    QImage free = transparentImage(boxPixels + QSize(2 * kMargin, 2 * kMargin), scale.ratio);
    {
      QPainter painter(&free);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.translate(kMargin / scale.ratio, kMargin / scale.ratio);
      PaintCalendarPage(painter, QRectF(QPointF(0, 0), QSizeF(scale.box)));
    }
    const auto freeBounds = drawnBounds(free);
    ASSERT_TRUE(freeBounds.has_value());
    const QRect box(QPoint(kMargin, kMargin), boxPixels);
    EXPECT_TRUE(box.contains(*freeBounds)) << "drawn outside the box";
    // The page fills the box's shorter side but for its own thin margins.
    const int shorter = std::min(boxPixels.width(), boxPixels.height());
    EXPECT_GE(std::max(freeBounds->width(), freeBounds->height()), shorter * 9 / 10);

    // The picture box shows all of it: its bounds are the same as the free drawing's.
    CalendarPagePicture picture;
    picture.resize(scale.box);
    QImage shown = transparentImage(boxPixels, scale.ratio);
    picture.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    const auto shownBounds = drawnBounds(shown);
    ASSERT_TRUE(shownBounds.has_value());
    EXPECT_EQ(*shownBounds, freeBounds->translated(-kMargin, -kMargin)) << "cut off in the picture box";
  }
}

TEST(CalendarPage, ImageIsThePageOnATransparentGround) {
  const QImage image = CalendarPageImage(48);
  ASSERT_EQ(image.size(), QSize(48, 48));
  EXPECT_TRUE(image.hasAlphaChannel());
  EXPECT_EQ(qAlpha(image.pixel(0, 47)), 0);                    // a corner outside the page
  EXPECT_EQ(image.pixelColor(20, 10), QColor(192, 0, 0));      // the binding strip
  EXPECT_EQ(image.pixelColor(27, 33), QColor(128, 0, 128));    // the marked day
  EXPECT_EQ(image.pixelColor(24, 43), QColor(255, 255, 255));  // the page below the grid
}

}  // namespace
}  // namespace dadarivo::qt_window
