#include "platform/location/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <utility>

#include "platform/log/log.h"
#include "platform/time/event.h"

namespace tovrik {
namespace {

// Raw 8N1 at 4800 baud. False, with errno set, for a device that is no
// terminal or refuses the settings.
bool ConfigureLine(int fd) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) {
    errno = ENOTTY;  // some devices answer EINVAL (/dev/urandom)
    return false;
  }
  cfmakeraw(&mode);
  mode.c_cflag &= ~(PARENB | CSTOPB);
  mode.c_cflag |= CLOCAL | CREAD;
  cfsetispeed(&mode, B4800);
  cfsetospeed(&mode, B4800);
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = SERIAL_READ_TIMEOUT_MS / 100;
  return tcsetattr(fd, TCSANOW, &mode) == 0;
}

SerialRead Failure(int error) { return {SerialRead::Result::Failed, 0, error}; }

}  // namespace

std::unique_ptr<TtySerialPort> TtySerialPort::Open(const std::string& path, Clock& clock,
                                                   Event* stop) {
  // Non-blocking: opening must not wait for a carrier, and reads wait in the clock.
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // A file or a device such as /dev/zero is readable at once, for ever: it
  // would be read and failed again and again rather than waited for.
  if (!ConfigureLine(fd)) {
    const int error = errno;
    close(fd);
    errno = error;
    return nullptr;
  }
  LogDebug(LOG_LOCATION, "serial port opened: " + path);
  return std::unique_ptr<TtySerialPort>(new TtySerialPort(fd, path, clock, stop));
}

TtySerialPort::TtySerialPort(int fd, std::string path, Clock& clock, Event* stop)
    : fd_(fd), path_(std::move(path)), clock_(clock), stop_(stop) {}

TtySerialPort::~TtySerialPort() {
  close(fd_);
  LogDebug(LOG_LOCATION, "serial port closed: " + path_);
}

SerialRead TtySerialPort::ReadByte() {
  const std::span<Event* const> events(&stop_, stop_ != nullptr ? 1 : 0);
  const WaitResult wait = WaitForAny(clock_, events, SERIAL_READ_TIMEOUT_MS, {fd_, POLLIN});
  switch (wait.status) {
    case WaitStatus::Signalled:
      return {SerialRead::Result::Stopped};
    case WaitStatus::TimedOut:
      return {SerialRead::Result::Nothing};
    case WaitStatus::Failed:
      return Failure(errno);
    case WaitStatus::FdReady:
      break;
  }
  unsigned char byte = 0;
  const ssize_t count = read(fd_, &byte, 1);
  if (count == 1) return {SerialRead::Result::Byte, byte};
  if (count < 0 && errno != EAGAIN && errno != EINTR) return Failure(errno);
  // Silence reads EAGAIN; the end of the input while poll says readable is a
  // device that has nothing more to give and would otherwise be polled in a spin.
  if (count == 0 || (wait.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return Failure(EIO);
  return {SerialRead::Result::Nothing};
}

void TtySerialPort::Purge() { tcflush(fd_, TCIOFLUSH); }

}  // namespace tovrik
