/*
 * Creates a pseudo-terminal pair and keeps the master side open for the test to write on. The
 * device side is opened briefly to set its mode, then left to the program under test. Closing the
 * master is what that program sees as a hang-up.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tovrik::testing_support {

PseudoTerminal::PseudoTerminal() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    throw std::runtime_error(std::string("posix_openpt: ") + std::strerror(errno));
  }
  path_ = ptsname(master_);
  const int device = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (device < 0) throw std::runtime_error("cannot open " + path_);
  termios mode{};
  tcgetattr(device, &mode);
  // Raw mode turns off echo and character translation; otherwise the CR that ends an NMEA line
  // would arrive as a newline.
  cfmakeraw(&mode);
  tcsetattr(device, TCSANOW, &mode);
  close(device);
}

PseudoTerminal::~PseudoTerminal() { Close(); }

void PseudoTerminal::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw std::runtime_error(std::string("write: ") + std::strerror(errno));
    // write may take fewer bytes than offered: if 6 of 10 go out, the loop sends the other 4.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The master side reports a hang-up while no one has the device side open.
bool PseudoTerminal::IsDeviceOpen() const {
  pollfd state{master_, POLLOUT, 0};
  return poll(&state, 1, 0) >= 0 && (state.revents & POLLHUP) == 0;
}

void PseudoTerminal::Close() {
  if (master_ >= 0) close(master_);
  // Marks it closed, so the destructor does not close the descriptor a second time.
  master_ = -1;
}

}  // namespace tovrik::testing_support
