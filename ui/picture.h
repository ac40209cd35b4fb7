#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace tovrik {

// Picture resource `id` drawn at `size` (logical pixels, sharp on high-density
// screens); a null pixmap when the resource is missing.
QPixmap RenderPicture(int id, QSize size, qreal devicePixelRatio = 1.0);
// The picture as an icon, drawn at whatever size it is shown.
QIcon PictureIcon(int id);

}  // namespace tovrik
