#include "ui/picture.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "res/pictures.h"

namespace tovrik {

QPixmap RenderPicture(int id, QSize size, qreal devicePixelRatio) {
  QSvgRenderer renderer(QString::fromStdString(PicturePath(id)));
  if (!renderer.isValid() || size.isEmpty()) return {};
  QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  image.setDevicePixelRatio(devicePixelRatio);
  return QPixmap::fromImage(image);
}

// The SVG icon engine draws a size when it is first asked for, so a window
// does not wait at its start for sizes that nothing shows.
QIcon PictureIcon(int id) { return QIcon(QString::fromStdString(PicturePath(id))); }

}  // namespace tovrik
