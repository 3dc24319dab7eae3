// Build tool: renders the program's SVG picture to a square PNG of the given
// size, with the same Qt SVG renderer the window draws it with.
//   icon_renderer <picture.svg> <out.png> <size>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_renderer <picture.svg> <out.png> <size>\n");
    return 2;
  }
  const int size = std::stoi(argv[3]);
  QSvgRenderer drawing{QString::fromLocal8Bit(argv[1])};
  if (!drawing.isValid() || size <= 0) {
    std::fprintf(stderr, "icon_renderer: cannot render %s at %s pixels\n", argv[1], argv[3]);
    return 1;
  }
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  drawing.render(&painter, QRectF(0, 0, size, size));
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "icon_renderer: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
