#pragma once

#include <QString>
#include <QtTest/QTest>

namespace tovrik::testing_support {

// Types `text` into `widget` one key at a time. QTest's own typing knows only
// ASCII, and places and tasks are named in Cyrillic.
inline void TypeText(QWidget* widget, const QString& text) {
  for (QChar character : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

}  // namespace tovrik::testing_support
