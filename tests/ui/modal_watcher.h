#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

namespace tovrik::testing_support {

// What a message box showed.
struct ShownMessage {
  QString text;
  QString caption;
  QMessageBox::Icon icon;
};

// Runs `onModal` on every modal window that opens while the watcher lives
// (each once), from inside the window's own event loop. Without a handler of
// its own, message boxes are recorded and closed and any other modal window is
// rejected, so a test that opens one unexpectedly fails instead of hanging.
class ModalWatcher {
 public:
  using Handler = std::function<void(QWidget&)>;

  explicit ModalWatcher(Handler onModal = {});
  ~ModalWatcher();
  ModalWatcher(const ModalWatcher&) = delete;
  ModalWatcher& operator=(const ModalWatcher&) = delete;

  // The button a message box is closed with (a question's Yes or No).
  QMessageBox::StandardButton answer = QMessageBox::Ok;

  const std::vector<ShownMessage>& Messages() const { return messages_; }
  // Class names of the modal windows seen, in order.
  const std::vector<QString>& Windows() const { return windows_; }

  // Records and closes `box` with `answer` if it is a message box; false otherwise.
  bool TakeMessage(QWidget& window);

 private:
  void Poll();

  Handler onModal_;
  QTimer timer_;
  QPointer<QWidget> handled_;
  std::vector<ShownMessage> messages_;
  std::vector<QString> windows_;
};

// The messages the boxes showed while `action` ran, each closed with OK.
std::vector<ShownMessage> MessagesShownBy(const std::function<void()>& action);

}  // namespace tovrik::testing_support
