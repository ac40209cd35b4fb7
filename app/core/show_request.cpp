#include "app/core/show_request.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "app/core/instance_socket.h"

namespace tovrik {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds RETRY_PAUSE{50};

class Socket {
 public:
  Socket() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// Connecting, writing and reading each give up after `timeout`: a running
// instance that never accepts or never answers cannot hold this start.
void SetTimeouts(int fd, std::chrono::milliseconds timeout) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
  timeval limit{static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

std::string ReadAnswer(int fd) {
  std::string answer;
  char buffer[16];
  while (answer.size() < SHOWN_ANSWER.size()) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(count));
  }
  return answer;
}

ShowRequestResult Exchange(int fd) {
  if (write(fd, SHOW_REQUEST.data(), SHOW_REQUEST.size()) !=
      static_cast<ssize_t>(SHOW_REQUEST.size())) {
    return {false, std::string("the request could not be sent: ") + std::strerror(errno)};
  }
  if (ReadAnswer(fd) != SHOWN_ANSWER) return {false, "the running instance did not answer"};
  return {true, {}};
}

bool WorthRetrying(int error) {
  return error == ECONNREFUSED || error == ENOENT || error == EAGAIN;
}

}  // namespace

ShowRequestResult AskToShow(const std::string& socketPath, std::chrono::milliseconds timeout) {
  const std::optional<sockaddr_un> address = SocketAddress(socketPath);
  if (!address) return {false, "the socket path is too long"};
  const Clock::time_point end = Clock::now() + timeout;
  while (true) {
    Socket socket;
    if (socket.Fd() < 0) return {false, std::strerror(errno)};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    SetTimeouts(socket.Fd(), std::max(left, std::chrono::milliseconds(1)));
    if (connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
      return Exchange(socket.Fd());
    }
    const int error = errno;
    if (!WorthRetrying(error) || Clock::now() + RETRY_PAUSE >= end) {
      return {false, std::strerror(error)};
    }
    std::this_thread::sleep_for(RETRY_PAUSE);
  }
}

}  // namespace tovrik
