#pragma once

#include <QFontMetrics>
#include <QString>

namespace tovrik {

// `text` in lines no wider than `width` pixels: broken at spaces (and at its
// own line breaks) only, so that a path such as "/dev/ttyUSB0" stays whole; a
// word wider than a line is shortened in its middle ("/dev/t…SB0"). A width of
// 0 or less leaves the text as it is.
QString WrapAtSpaces(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace tovrik
