#pragma once

#include <QFont>
#include <QRect>

#include "res/dialog_templates.h"

namespace tovrik {

// How a template's sizes become pixels here. The templates were drawn for a
// small screen with an 8-point dialog font; here the dialog font follows the
// desktop's own font size, and every size of the template and every pixel
// value of the dialogs grows with it, so a dialog keeps its proportions and
// stays readable at any display scale.
class DialogMetrics {
 public:
  explicit DialogMetrics(const FontTemplate& fontTemplate);

  // The template's font: the desktop's family at the scaled size.
  const QFont& Font() const { return font_; }
  // Pixels here for `devicePixels` of the small screen (font heights, picture
  // place and size, offsets the dialogs compute).
  int Pixels(int devicePixels) const;
  // A rectangle in dialog units: 4 horizontal units are the font's average
  // character width, 8 vertical units its height.
  QRect ToPixels(int x, int y, int width, int height) const;
  QSize ToPixels(int width, int height) const;

 private:
  QFont font_;
  double scale_;
  int averageCharWidth_;
  int charHeight_;
};

}  // namespace tovrik
