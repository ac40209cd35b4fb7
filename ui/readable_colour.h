#pragma once

#include <QColor>

namespace tovrik {

// The contrast that text of normal size needs to be read (WCAG 2, level AA).
inline constexpr double READABLE_CONTRAST = 4.5;

// WCAG 2 relative luminance of an sRGB colour: 0 black to 1 white.
double RelativeLuminance(const QColor& colour);
// WCAG 2 contrast ratio of two colours: 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// `colour` with its hue and saturation, made darker (on a light background)
// or lighter (on a dark one) until it reaches READABLE_CONTRAST against
// `background`; unchanged when it does already.
QColor ReadableOn(const QColor& colour, const QColor& background);

}  // namespace tovrik
