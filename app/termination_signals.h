#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>

namespace tovrik {

// SIGTERM and SIGINT (log-out, shutdown, Ctrl+C) reach the event loop through
// a socket pair, so they end the program as its own exit command does, on
// the interface thread, instead of killing it in the middle of a write.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(std::function<void()> onTerminate);
  ~TerminationSignals() override;

 private:
  std::function<void()> onTerminate_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tovrik
