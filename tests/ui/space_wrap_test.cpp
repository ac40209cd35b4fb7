/*
 * Checks WrapAtSpaces against a table of texts and widths, comparing the whole result and then the
 * measured width of its lines. A last check looks at how a shortened path starts and that it holds
 * an ellipsis.
 */
#include "ui/space_wrap.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace tovrik {
namespace {

const QString REASON = "COM3: нет /dev/ttyUSB3";
const QString PATH = "/dev/ttyUSB3";

// Widths are measured in the test's own font, so the cases hold for any font.
TEST(SpaceWrapTest, BreaksAtSpacesAndShortensOnlyAWordWiderThanALine) {
  const QFontMetrics metrics(QApplication::font());
  // The second case takes the larger of these two widths, so either part fits on a line alone but
  // the whole text does not.
  const int pathWidth = metrics.horizontalAdvance(PATH);
  const int headWidth = metrics.horizontalAdvance("COM3: нет");
  const struct {
    const char* what;
    QString text;
    int width;
    QString lines;
  } cases[] = {
      {"fits", REASON, metrics.horizontalAdvance(REASON), REASON},
      {"the path goes whole onto the next line", REASON, std::max(pathWidth, headWidth),
       "COM3: нет\n" + PATH},
      {"own line breaks stay", "GPS недоступен\n" + REASON, 10 * pathWidth,
       "GPS недоступен\n" + REASON},
      {"a path wider than a line keeps its ends", PATH, pathWidth - 1,
       metrics.elidedText(PATH, Qt::ElideMiddle, pathWidth - 1)},
      {"no width yet", REASON, 0, REASON},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString wrapped = WrapAtSpaces(c.text, metrics, c.width);
    EXPECT_EQ(wrapped.toStdString(), c.lines.toStdString());
    // At width zero the text comes back unwrapped, so the line check below would fail.
    if (c.width <= 0) continue;
    for (const QString& line : wrapped.split('\n')) {
      EXPECT_LE(metrics.horizontalAdvance(line), c.width) << line.toStdString();
    }
  }
  // One pixel less than the full path is enough to force shortening.
  const QString shortened = WrapAtSpaces(PATH, metrics, pathWidth - 1);
  EXPECT_TRUE(shortened.startsWith("/d") && shortened.contains(QChar(0x2026))) << shortened.toStdString();
}

}  // namespace
}  // namespace tovrik
