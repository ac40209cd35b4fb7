/*
 * Measures contrast from linearised sRGB channels and shifts a colour's HSL lightness until it
 * reads well on its background.
 */
#include "ui/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace tovrik {
namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
         0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double first = RelativeLuminance(a);
  const double second = RelativeLuminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
  // Goes toward whichever extreme contrasts more. Grey 128 has a luminance of about 0.216, so
  // black reaches 0.266 / 0.05 = 5.3 and white 1.05 / 0.266 = 3.9: the colour is darkened.
  const bool darker = ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background);
  QColor readable = colour.toHsl();
  int lightness = readable.lightness();
  while (ContrastRatio(readable, background) < READABLE_CONTRAST && lightness > 0 &&
         lightness < 255) {
    lightness += darker ? -1 : 1;
    // A grey has hue -1, which setHsl accepts as no hue.
    readable.setHsl(readable.hslHue(), readable.hslSaturation(), lightness);
  }
  return readable.toRgb();
}

}  // namespace tovrik
