#include "tests/ui/modal_watcher.h"

#include <QApplication>
#include <QDialog>

namespace tovrik::testing_support {

ModalWatcher::ModalWatcher(Handler onModal) : onModal_(std::move(onModal)) {
  // A zero interval runs on every pass of whichever event loop is running,
  // which during a modal window is that window's own loop.
  timer_.setInterval(0);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

ModalWatcher::~ModalWatcher() { timer_.stop(); }

void ModalWatcher::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == handled_) return;
  handled_ = modal;
  windows_.push_back(QString::fromUtf8(modal->metaObject()->className()));
  if (onModal_) {
    onModal_(*modal);
  } else if (!TakeMessage(*modal)) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  }
}

bool ModalWatcher::TakeMessage(QWidget& window) {
  auto* box = qobject_cast<QMessageBox*>(&window);
  if (box == nullptr) return false;
  messages_.push_back({box->text(), box->windowTitle(), box->icon()});
  box->done(answer);
  return true;
}

std::vector<ShownMessage> MessagesShownBy(const std::function<void()>& action) {
  ModalWatcher watcher;
  action();
  return watcher.Messages();
}

}  // namespace tovrik::testing_support
