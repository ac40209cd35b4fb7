/*
 * Holds one raw Unix stream connection, with which a test can stay idle, send part of a request or
 * watch for being dropped. The socket is opened and connected in the constructor and closed in the
 * destructor; a failed connect is not thrown but kept as a flag.
 */
#include "tests/app/core/idle_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/core/instance_socket.h"

namespace tovrik::testing_support {

// Non-blocking, so a connection beyond the server's backlog fails at once
// instead of holding the test.
IdleClient::IdleClient(const std::string& socketPath)
    : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
  const auto address = SocketAddress(socketPath);
  connected_ = fd_ >= 0 && address &&
               connect(fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
}

IdleClient::~IdleClient() {
  if (fd_ >= 0) close(fd_);
}

void IdleClient::Send(const std::string& bytes) {
  // MSG_NOSIGNAL turns a send to a closed peer into an error; without it SIGPIPE would end the
  // test program.
  [[maybe_unused]] ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

bool IdleClient::IsDropped(std::chrono::milliseconds timeout) {
  pollfd ready{fd_, POLLIN | POLLRDHUP, 0};
  if (poll(&ready, 1, static_cast<int>(timeout.count())) != 1) return false;
  char byte;
  // A recv of 0 bytes means end of stream. MSG_PEEK leaves data that did arrive in the socket, so
  // asking consumes nothing.
  return (ready.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0 || recv(fd_, &byte, 1, MSG_PEEK) == 0;
}

}  // namespace tovrik::testing_support
