#include "ui/picture.h"

#include <gtest/gtest.h>

#include <QImage>

#include "res/resource_ids.h"

namespace tovrik {
namespace {

// The icon is drawn when a size is asked for: every size a window manager, a
// task bar or a tray asks for must come out whole, not empty or blurred up.
TEST(PictureTest, TheApplicationIconDrawsAtEverySizeAskedFor) {
  const QIcon icon = PictureIcon(IDI_APPLICATION_ICON);
  ASSERT_FALSE(icon.isNull());
  for (int side : {16, 22, 32, 48, 64, 128, 256}) {
    const QImage image = icon.pixmap(side, side).toImage();
    ASSERT_EQ(image.size(), QSize(side, side)) << side;
    EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255) << side << ": the middle is not drawn";
  }
}

}  // namespace
}  // namespace tovrik
