#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tovrik::testing_support {

// Acts on the next modal window as soon as it runs: `act` gets the window
// (answer it, close it). Call before the code that opens it.
inline void AnswerNextModal(std::function<void(QWidget&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(*modal);
    }
  });
  timer->start();
}

}  // namespace tovrik::testing_support
