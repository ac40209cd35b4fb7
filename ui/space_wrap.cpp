/*
 * Fills lines greedily: each paragraph is split into words, which join the current line while the
 * font metrics say they fit, and the finished lines are joined with line breaks.
 */
#include "ui/space_wrap.h"

#include <QStringList>

namespace tovrik {
namespace {

QStringList LinesOf(const QString& paragraph, const QFontMetrics& metrics, int width) {
  QStringList lines;
  QString line;
  for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
    const QString fitted = metrics.horizontalAdvance(word) <= width
                               ? word
                               : metrics.elidedText(word, Qt::ElideMiddle, width);
    const QString longer = line.isEmpty() ? fitted : QStringList{line, fitted}.join(' ');
    if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
      line = longer;
      continue;
    }
    lines.append(line);
    line = fitted;
  }
  // Also runs when the paragraph has no words, adding one empty line, so "a\n\nb" keeps its blank
  // line.
  lines.append(line);
  return lines;
}

}  // namespace

QString WrapAtSpaces(const QString& text, const QFontMetrics& metrics, int width) {
  if (width <= 0) return text;
  QStringList lines;
  for (const QString& paragraph : text.split('\n')) lines += LinesOf(paragraph, metrics, width);
  return lines.join('\n');
}

}  // namespace tovrik
