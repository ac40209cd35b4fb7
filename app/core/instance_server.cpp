#include "app/core/instance_server.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/core/app_log.h"
#include "app/core/instance_socket.h"
#include "platform/log/log.h"

namespace tovrik {
namespace {

constexpr std::size_t MAX_REQUEST_BYTES = 64;
constexpr int READY_BATCH = 16;
// Out of descriptors with no client to let go: accepting waits this long
// rather than spin on a listener that stays readable.
constexpr std::uint32_t ACCEPT_PAUSE_MS = 500;

bool IsTransient(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR || error == ECONNABORTED ||
         error == EPROTO;
}

bool IsOutOfDescriptors(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

void Warn(const std::string& what, int error) {
  LogWarning(LOG_APP, "single instance: " + what + ": " + std::strerror(error));
}

}  // namespace

InstanceServer::InstanceServer(std::string socketPath, Clock& clock,
                               std::function<void()> onShowRequest, Limits limits)
    : socketPath_(std::move(socketPath)),
      clock_(clock),
      onShowRequest_(std::move(onShowRequest)),
      limits_(limits) {}

InstanceServer::~InstanceServer() {
  if (thread_.joinable()) {
    stop_.Set();
    thread_.join();
  }
  while (!clients_.empty()) Drop(clients_.front().fd);
  CloseListener();
  if (epollFd_ >= 0) close(epollFd_);
}

bool InstanceServer::Start() {
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  if (epollFd_ < 0 || !Listen()) return false;
  thread_ = std::thread(&InstanceServer::Serve, this);
  return true;
}

// The caller holds the instance lock, so a socket file already there is a
// leftover of an instance that ended without removing it.
bool InstanceServer::Listen() {
  const std::optional<sockaddr_un> address = SocketAddress(socketPath_);
  if (!address) {
    errno = ENAMETOOLONG;
    return false;
  }
  unlink(socketPath_.c_str());
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return false;
  if (bind(listenFd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      chmod(socketPath_.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(listenFd_, SOMAXCONN) != 0) {
    const int error = errno;
    CloseListener();
    errno = error;
    return false;
  }
  WatchListener(true);
  return true;
}

void InstanceServer::CloseListener() {
  if (listenFd_ < 0) return;
  WatchListener(false);
  close(listenFd_);
  listenFd_ = -1;
  unlink(socketPath_.c_str());
}

void InstanceServer::WatchListener(bool watch) {
  if (watch == listenerWatched_) return;
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = listenFd_;
  epoll_ctl(epollFd_, watch ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, listenFd_, &event);
  listenerWatched_ = watch;
}

void InstanceServer::Serve() {
  Event* const stop[] = {&stop_};
  while (true) {
    const WaitResult woken = WaitForAny(clock_, stop, NextTimeoutMs(), FdWatch{epollFd_, POLLIN});
    if (woken.status == WaitStatus::Signalled) return;
    epoll_event ready[READY_BATCH];
    const int count = epoll_wait(epollFd_, ready, READY_BATCH, 0);
    for (int i = 0; i < count; ++i) {
      if (ready[i].data.fd == listenFd_ && listenerWatched_) {
        OnListenerReady(ready[i].events);
      } else {
        Read(ready[i].data.fd);
      }
    }
    DropExpired();
    ResumeAccepting();
  }
}

void InstanceServer::OnListenerReady(std::uint32_t events) {
  if ((events & (EPOLLERR | EPOLLHUP)) != 0) {
    OnAcceptFailed(EPIPE);
  } else {
    Accept();
  }
}

void InstanceServer::Accept() {
  const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) {
    OnAcceptFailed(errno);
    return;
  }
  if (clients_.size() >= limits_.maxClients) {
    LogInfo(LOG_APP, "single instance: too many clients, the oldest dropped");
    Drop(clients_.front().fd);
  }
  epoll_event event{};
  event.events = EPOLLIN | EPOLLRDHUP;
  event.data.fd = fd;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event);
  clients_.push_back({fd, clock_.TickCount(), {}});
  // A later start writes its request at once: read it before accepting more
  // can push it out.
  Read(fd);
}

void InstanceServer::OnAcceptFailed(int error) {
  if (IsTransient(error)) return;
  if (IsOutOfDescriptors(error) && !clients_.empty()) {
    Warn("out of descriptors, the oldest client dropped", error);
    Drop(clients_.front().fd);
    return;
  }
  if (IsOutOfDescriptors(error)) {
    Warn("out of descriptors, accepting paused", error);
    WatchListener(false);
  } else {
    Warn("the listening socket failed, listening again", error);
    CloseListener();
  }
  acceptPausedAt_ = clock_.TickCount();
}

void InstanceServer::Read(int fd) {
  auto client = std::find_if(clients_.begin(), clients_.end(),
                             [fd](const Client& each) { return each.fd == fd; });
  if (client == clients_.end()) return;
  char buffer[MAX_REQUEST_BYTES];
  const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (count <= 0) {
    Drop(fd);
    return;
  }
  client->request.append(buffer, static_cast<std::size_t>(count));
  if (client->request.find('\n') != std::string::npos) {
    Answer(*client);
    Drop(fd);
  } else if (client->request.size() >= MAX_REQUEST_BYTES) {
    Drop(fd);
  }
}

void InstanceServer::Answer(const Client& client) {
  if (client.request != SHOW_REQUEST) {
    LogInfo(LOG_APP, "single instance: an unknown request dropped");
    return;
  }
  LogInfo(LOG_APP, "single instance: another start asked to show the window");
  onShowRequest_();
  send(client.fd, SHOWN_ANSWER.data(), SHOWN_ANSWER.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void InstanceServer::Drop(int fd) {
  epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
  close(fd);
  std::erase_if(clients_, [fd](const Client& client) { return client.fd == fd; });
}

void InstanceServer::DropExpired() {
  const std::uint32_t now = clock_.TickCount();
  while (!clients_.empty() && now - clients_.front().acceptedTick >= limits_.requestTimeoutMs) {
    LogInfo(LOG_APP, "single instance: an idle client dropped");
    Drop(clients_.front().fd);
  }
}

void InstanceServer::ResumeAccepting() {
  const std::uint32_t now = clock_.TickCount();
  if (listenerWatched_ || now - acceptPausedAt_ < ACCEPT_PAUSE_MS) return;
  if (listenFd_ >= 0) {
    WatchListener(true);
  } else if (!Listen()) {
    Warn("cannot listen again", errno);
    acceptPausedAt_ = now;
  }
}

std::uint32_t InstanceServer::NextTimeoutMs() {
  const std::uint32_t now = clock_.TickCount();
  std::uint32_t timeout = INFINITE_WAIT_MS;
  if (!clients_.empty()) {
    const std::uint32_t waited = now - clients_.front().acceptedTick;
    timeout = waited >= limits_.requestTimeoutMs ? 0 : limits_.requestTimeoutMs - waited;
  }
  if (!listenerWatched_) {
    const std::uint32_t paused = now - acceptPausedAt_;
    timeout = std::min(timeout, paused >= ACCEPT_PAUSE_MS ? 0 : ACCEPT_PAUSE_MS - paused);
  }
  return timeout;
}

}  // namespace tovrik
