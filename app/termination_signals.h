#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>

namespace tovrik {

// SIGTERM, SIGINT and SIGHUP (log-out, shutdown, Ctrl+C, a closed terminal)
// reach the event loop through a socket pair, so they end the program as its
// own exit command does, on the interface thread, instead of killing it in
// the middle of a write or with its reminders still on the desktop.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  // Makes the pair and installs the handlers, once per process. Called first
  // thing in main: a signal that comes while start-up is blocked (a message
  // box, a slow bus) then waits in the pair for the event loop.
  static void Install();

  // Hears the signals from now on, also in the loop of a modal dialog.
  explicit TerminationSignals(std::function<void()> onTerminate);

 private:
  std::function<void()> onTerminate_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tovrik
