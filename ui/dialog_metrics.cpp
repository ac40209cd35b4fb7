#include "ui/dialog_metrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace tovrik {
namespace {

// The size the templates' dialog font was designed at.
constexpr double TEMPLATE_BASE_POINTS = 8.0;
// Smaller desktop fonts would make the phone-sized windows hard to read.
constexpr double MINIMUM_BASE_POINTS = 9.0;

double BasePoints() {
  return std::max(QApplication::font().pointSizeF(), MINIMUM_BASE_POINTS);
}

}  // namespace

DialogMetrics::DialogMetrics(const FontTemplate& fontTemplate)
    : font_(QApplication::font()), scale_(BasePoints() / TEMPLATE_BASE_POINTS) {
  font_.setPointSizeF(fontTemplate.pointSize * scale_);
  QFontMetrics metrics(font_);
  // The average width of the Latin letters, rounded, as dialog units are defined.
  int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  averageCharWidth_ = (letters / 26 + 1) / 2;
  charHeight_ = metrics.height();
}

int DialogMetrics::Pixels(int devicePixels) const {
  return static_cast<int>(std::lround(devicePixels * scale_));
}

QRect DialogMetrics::ToPixels(int x, int y, int width, int height) const {
  return {QPoint(x * averageCharWidth_ / 4, y * charHeight_ / 8), ToPixels(width, height)};
}

QSize DialogMetrics::ToPixels(int width, int height) const {
  return {width * averageCharWidth_ / 4, height * charHeight_ / 8};
}

}  // namespace tovrik
