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

QIcon PictureIcon(int id) {
  QIcon icon;
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(RenderPicture(id, {side, side}));
  return icon;
}

}  // namespace tovrik
