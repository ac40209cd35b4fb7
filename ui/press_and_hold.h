#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>

class QAbstractScrollArea;

namespace tovrik {

// Tap-and-hold on a list: a press held still for the platform's press-and-hold
// time calls `onHold` with the global point, and the release that follows is
// swallowed so that it is not also taken as a tap. Touch reaches it as the
// mouse events Qt makes from it. Owned by the list.
class PressAndHold : public QObject {
  Q_OBJECT

 public:
  PressAndHold(QAbstractScrollArea* list, std::function<void(QPoint)> onHold);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractScrollArea* list_;
  std::function<void(QPoint)> onHold_;
  QTimer timer_;
  QPoint pressPoint_;  // viewport coordinates
  bool held_ = false;
};

}  // namespace tovrik
