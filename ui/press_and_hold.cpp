/*
 * Tells a hold from a tap on a list. A left press starts a single-shot timer, which a release or a
 * large enough move stops; if it runs out, onHold_ is called and held_ makes the filter swallow
 * the next release.
 */
#include "ui/press_and_hold.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace tovrik {

PressAndHold::PressAndHold(QAbstractScrollArea* list, std::function<void(QPoint)> onHold)
    : QObject(list), list_(list), onHold_(std::move(onHold)) {
  timer_.setSingleShot(true);
  timer_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(&timer_, &QTimer::timeout, this, [this] {
    held_ = true;
    onHold_(list_->viewport()->mapToGlobal(pressPoint_));
  });
  // A scroll area gets its mouse events on the viewport, not on itself.
  list->viewport()->installEventFilter(this);
}

bool PressAndHold::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The release after a hold may go elsewhere, for instance to a menu that onHold_ opened, and
      // leave this set.
      held_ = false;
      if (mouse->button() == Qt::LeftButton) {
        pressPoint_ = mouse->position().toPoint();
        timer_.start();
      }
      return false;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // With a drag distance of 10, a move of 6 across and 4 down ends the hold; smaller trembling
      // does not.
      if ((mouse->position().toPoint() - pressPoint_).manhattanLength() >=
          QApplication::startDragDistance()) {
        timer_.stop();
      }
      return false;
    }
    case QEvent::MouseButtonRelease:
      timer_.stop();
      return std::exchange(held_, false);
    default:
      return false;
  }
}

}  // namespace tovrik
