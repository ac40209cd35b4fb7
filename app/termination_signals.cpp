/*
 * Carries termination signals from a signal handler into the Qt event loop: the handler writes the
 * signal's number as one byte to one end of a socket pair, and a notifier on the other end reads
 * it and calls onTerminate_.
 */
#include "app/termination_signals.h"

#include <signal.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "app/logging.h"

namespace tovrik {
namespace {

constexpr std::array<int, 3> TERMINATION_SIGNALS = {SIGTERM, SIGINT, SIGHUP};

// Made once and kept for the life of the process: a handler may write to it
// at any moment, up to the last instruction.
std::array<int, 2> signalPair{-1, -1};

void WriteSignal(int number) {
  // write() may change errno, and the interrupted code may be about to read it.
  int saved = errno;
  char byte = static_cast<char>(number);
  [[maybe_unused]] ssize_t written = write(signalPair[0], &byte, 1);
  errno = saved;
}

}  // namespace

void TerminationSignals::Install() {
  if (signalPair[1] >= 0) return;
  // The pair must exist before the handlers, which write to it. A failed call leaves the default
  // signal actions in place.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPair.data()) != 0) return;
  struct sigaction action {};
  action.sa_handler = WriteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : TERMINATION_SIGNALS) sigaction(number, &action, nullptr);
}

TerminationSignals::TerminationSignals(std::function<void()> onTerminate)
    : onTerminate_(std::move(onTerminate)) {
  Install();
  if (signalPair[1] < 0) {
    qCWarning(lcApp) << "signals cannot reach the event loop:" << strerror(errno);
    return;
  }
  notifier_ = new QSocketNotifier(signalPair[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char byte;
    // One byte is taken per activation; further signals stay queued and activate the notifier
    // again.
    if (read(signalPair[1], &byte, 1) != 1) return;
    qCInfo(lcApp).noquote() << QString("signal SIG%1 received, ending").arg(sigabbrev_np(byte));
    onTerminate_();
  });
}

}  // namespace tovrik
