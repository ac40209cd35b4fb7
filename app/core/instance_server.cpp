/*
 * Serves the single-instance socket from one thread, which alone handles the clients while it
 * runs; the mailbox is what other threads may touch. Serve waits for the stop event, the mailbox
 * or the epoll descriptor. A client goes from Accept through Read, until a newline arrives, to
 * Dispatch, then its outbox is sent and Drop closes it. A request given to onRequest_ leaves epoll
 * until DeliverMail matches the answer to its client by serial. sinceTick and timeoutMs hold the
 * time limit of a client's current stage.
 */
#include "app/core/instance_server.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "app/core/app_log.h"
#include "app/core/instance_socket.h"
#include "platform/log/log.h"

namespace tovrik {
namespace {

constexpr std::size_t READ_CHUNK_BYTES = 16 * 1024;
constexpr int READY_BATCH = 16;
// Out of descriptors with no client to let go: accepting waits this long
// rather than spin on a listener that stays readable.
constexpr std::uint32_t ACCEPT_PAUSE_MS = 500;

// Errors that say nothing against the listener: no connection left to take, a signal, or a peer
// that gave up before being accepted. The next round simply tries again.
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

// Answers on their way from other threads; it outlives the server while a
// responder holds it.
struct InstanceServer::Mailbox {
  // Guards `replies`, which responders fill and the server's thread empties.
  std::mutex mutex;
  std::vector<std::pair<std::uint64_t, ChannelReply>> replies;
  Event arrived{EventReset::Auto};
};

InstanceServer::InstanceServer(std::string socketPath, Clock& clock,
                               std::function<void()> onShowRequest, Limits limits,
                               RequestHandler onRequest)
    : socketPath_(std::move(socketPath)),
      clock_(clock),
      onShowRequest_(std::move(onShowRequest)),
      limits_(limits),
      onRequest_(std::move(onRequest)),
      mailbox_(std::make_shared<Mailbox>()) {}

// The thread must have ended before clients_ is touched here. epollFd_ is closed last because Drop
// and CloseListener still deregister from it.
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
    // No system call has failed at this point, so errno is set by hand for Start's caller.
    errno = ENAMETOOLONG;
    return false;
  }
  unlink(socketPath_.c_str());
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return false;
  // The order matters: until listen, connects are refused, so nobody gets in before chmod has
  // narrowed the file to its owner.
  if (bind(listenFd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      chmod(socketPath_.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(listenFd_, SOMAXCONN) != 0) {
    // CloseListener makes system calls that may overwrite the errno to be reported.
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
  // listenerWatched_ mirrors the epoll registration, so a repeated call neither adds the listener
  // twice nor removes it twice.
  if (watch == listenerWatched_) return;
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = listenFd_;
  epoll_ctl(epollFd_, watch ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, listenFd_, &event);
  listenerWatched_ = watch;
}

void InstanceServer::Serve() {
  Event* const woken[] = {&stop_, &mailbox_->arrived};
  while (true) {
    const WaitResult wait = WaitForAny(clock_, woken, NextTimeoutMs(), FdWatch{epollFd_, POLLIN});
    // Index 0 is stop_, the first entry of `woken`. Answers still in the mailbox are not delivered
    // after it.
    if (wait.status == WaitStatus::Signalled && wait.index == 0) return;
    DeliverMail();
    epoll_event ready[READY_BATCH];
    // The waiting is done above, so this takes only what is ready. Registrations are
    // level-triggered: descriptors beyond the batch of 16 are reported again next round. A failure
    // gives -1 and skips the loop.
    const int count = epoll_wait(epollFd_, ready, READY_BATCH, 0);
    for (int i = 0; i < count; ++i) {
      if (ready[i].data.fd == listenFd_ && listenerWatched_) {
        OnListenerReady(ready[i].events);
      } else {
        OnClientReady(ready[i].data.fd, ready[i].events);
      }
    }
    DropExpired();
    ResumeAccepting();
  }
}

void InstanceServer::OnListenerReady(std::uint32_t events) {
  if ((events & (EPOLLERR | EPOLLHUP)) != 0) {
    // EPIPE is neither transient nor a shortage, which leads OnAcceptFailed to close the listener
    // and open it again.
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
  Client client;
  client.fd = fd;
  client.serial = nextSerial_++;
  client.sinceTick = clock_.TickCount();
  client.timeoutMs = limits_.requestTimeoutMs;
  // Adding or dropping a client can move the others in the vector, so no Client reference may be
  // kept across either.
  clients_.push_back(std::move(client));
  Watch(clients_.back(), EPOLLIN | EPOLLRDHUP);
  // A later start writes its request at once: read it before accepting more
  // can push it out.
  Read(clients_.back());
}

void InstanceServer::OnAcceptFailed(int error) {
  if (IsTransient(error)) return;
  if (IsOutOfDescriptors(error) && !clients_.empty()) {
    Warn("out of descriptors, the oldest client dropped", error);
    // No pause is needed: a descriptor is free now, and the waiting connection keeps the listener
    // readable for the next round.
    Drop(clients_.front().fd);
    return;
  }
  if (IsOutOfDescriptors(error)) {
    Warn("out of descriptors, accepting paused", error);
    WatchListener(false);
  } else {
    Warn("the listening socket failed, listening again", error);
    // Closing sets listenFd_ to -1, by which ResumeAccepting knows to call Listen rather than just
    // watch again.
    CloseListener();
  }
  acceptPausedAt_ = clock_.TickCount();
}

void InstanceServer::OnClientReady(int fd, std::uint32_t events) {
  Client* client = Find(fd);
  // A client can be dropped by an earlier event of the same batch, for instance when Accept pushes
  // out the oldest.
  if (client == nullptr) return;
  if (!client->outbox.empty()) {
    if ((events & (EPOLLOUT | EPOLLERR | EPOLLHUP)) != 0) SendOutbox(*client);
  } else if (!client->answering) {
    Read(*client);
  }
}

// Everything below may drop the client: the caller leaves it alone after.
void InstanceServer::Read(Client& client) {
  char buffer[READ_CHUNK_BYTES];
  const ssize_t count = recv(client.fd, buffer, sizeof buffer, 0);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
  // Zero means the peer closed its end before a whole line arrived, so there is nothing to answer.
  if (count <= 0) {
    Drop(client.fd);
    return;
  }
  // Earlier bytes held no newline, so only the new ones are searched. A request of 4 MiB may take
  // 256 reads of 16 KiB, and searching from the start each time would grow quadratically.
  const std::size_t searchFrom = client.request.size();
  client.request.append(buffer, static_cast<std::size_t>(count));
  const std::size_t end = client.request.find('\n', searchFrom);
  if (end != std::string::npos) {
    // A connection carries one request: bytes after the newline are ignored.
    Dispatch(client, std::string_view(client.request).substr(0, end));
  } else if (client.request.size() > MAX_REQUEST_BYTES) {
    // Checked after each read without a newline, so a request never holds more than the limit plus
    // one chunk.
    LogInfo(LOG_APP, "single instance: a request too long refused");
    Reply(client, OversizeRefusal());
  }
}

void InstanceServer::Dispatch(Client& client, std::string_view line) {
  const ChannelRequest request = ParseRequestLine(line);
  switch (request.kind) {
    case ChannelRequest::Kind::Show:
      LogInfo(LOG_APP, "single instance: another start asked to show the window");
      onShowRequest_();
      client.outbox = SHOWN_ANSWER;
      SendOutbox(client);
      return;
    case ChannelRequest::Kind::Refused:
      LogInfo(LOG_APP, "single instance: a request refused: " + request.text);
      Reply(client, {false, request.text});
      return;
    case ChannelRequest::Kind::Body: break;
  }
  if (!onRequest_) {
    Reply(client, NotUnderstoodRefusal());
    return;
  }
  client.answering = true;
  client.sinceTick = clock_.TickCount();
  client.timeoutMs = limits_.replyTimeoutMs;
  // Taken out of epoll altogether, because a hang-up is reported even when no events are asked for
  // and would wake the loop again and again. A peer that leaves now is noticed when the reply is
  // sent or the time runs out.
  Watch(client, 0);
  std::weak_ptr<Mailbox> mailbox = mailbox_;
  const std::uint64_t serial = client.serial;
  // The handler may answer inside this call. The responder only posts to the mailbox, so the
  // client is not changed under our feet, and it holds the serial because a Client may move or be
  // gone by then.
  onRequest_(request.text, [mailbox, serial](const ChannelReply& reply) {
    const std::shared_ptr<Mailbox> box = mailbox.lock();
    if (!box) return;
    std::lock_guard lock(box->mutex);
    box->replies.emplace_back(serial, reply);
    box->arrived.Set();
  });
}

void InstanceServer::DeliverMail() {
  std::vector<std::pair<std::uint64_t, ChannelReply>> replies;
  {
    std::lock_guard lock(mailbox_->mutex);
    // Swapped out so that responders wait only for the swap, not for the sending.
    replies.swap(mailbox_->replies);
  }
  for (const auto& mail : replies) {
    const std::uint64_t serial = mail.first;
    auto client = std::find_if(clients_.begin(), clients_.end(), [serial](const Client& each) {
      // An answer that comes after the time limit, or a second one for the same request, matches
      // no client and is dropped.
      return each.serial == serial && each.answering;
    });
    if (client != clients_.end()) Reply(*client, mail.second);
  }
}

void InstanceServer::Reply(Client& client, const ChannelReply& reply) {
  client.answering = false;
  client.outbox = ReplyLine(reply);
  SendOutbox(client);
}

// What the socket does not take at once waits for it to drain, within the
// request's time.
void InstanceServer::SendOutbox(Client& client) {
  // The time starts anew with each send, so a long reply may take longer than one limit in all.
  client.sinceTick = clock_.TickCount();
  client.timeoutMs = limits_.requestTimeoutMs;
  // Without MSG_NOSIGNAL a peer that has gone would raise SIGPIPE, which ends the process by
  // default; this way send returns an error.
  const ssize_t sent = send(client.fd, client.outbox.data(), client.outbox.size(),
                            MSG_NOSIGNAL | MSG_DONTWAIT);
  if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
    Watch(client, EPOLLOUT);
    return;
  }
  // Sent in full or failed for good: either way the connection is finished, and closing it frees
  // its place.
  if (sent < 0 || static_cast<std::size_t>(sent) == client.outbox.size()) {
    Drop(client.fd);
    return;
  }
  client.outbox.erase(0, static_cast<std::size_t>(sent));
  Watch(client, EPOLLOUT);
}

InstanceServer::Client* InstanceServer::Find(int fd) {
  auto client = std::find_if(clients_.begin(), clients_.end(),
                             [fd](const Client& each) { return each.fd == fd; });
  return client == clients_.end() ? nullptr : &*client;
}

void InstanceServer::Watch(Client& client, std::uint32_t events) {
  if (events == client.watching) return;
  epoll_event event{};
  event.events = events;
  event.data.fd = client.fd;
  // Example: Accept goes from 0 to EPOLLIN (add), Dispatch to 0 (delete), and a reply that does
  // not fit to EPOLLOUT (add again).
  const int operation = events == 0                ? EPOLL_CTL_DEL
                        : client.watching == 0 ? EPOLL_CTL_ADD
                                               : EPOLL_CTL_MOD;
  epoll_ctl(epollFd_, operation, client.fd, &event);
  client.watching = events;
}

void InstanceServer::Drop(int fd) {
  // Fails without consequence for a client already out of epoll while it awaits its answer.
  epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
  close(fd);
  std::erase_if(clients_, [fd](const Client& client) { return client.fd == fd; });
}

std::uint32_t InstanceServer::TimeLeftMs(const Client& client, std::uint32_t now) {
  // Unsigned subtraction survives the tick count wrapping: since 0xFFFFFF00 and now 0x100 give 512
  // ms waited, leaving 1488 of 2000.
  const std::uint32_t waited = now - client.sinceTick;
  return waited >= client.timeoutMs ? 0 : client.timeoutMs - waited;
}

void InstanceServer::DropExpired() {
  const std::uint32_t now = clock_.TickCount();
  // Runs backwards because Drop erases: only clients already checked move down.
  for (std::size_t i = clients_.size(); i-- > 0;) {
    if (TimeLeftMs(clients_[i], now) != 0) continue;
    LogInfo(LOG_APP, clients_[i].answering ? "single instance: a request went unanswered"
                                           : "single instance: an idle client dropped");
    Drop(clients_[i].fd);
  }
}

void InstanceServer::ResumeAccepting() {
  const std::uint32_t now = clock_.TickCount();
  // A listener that was just closed or unwatched stays so for the full pause, even if clients wake
  // the loop earlier.
  if (listenerWatched_ || now - acceptPausedAt_ < ACCEPT_PAUSE_MS) return;
  if (listenFd_ >= 0) {
    WatchListener(true);
  } else if (!Listen()) {
    Warn("cannot listen again", errno);
    // Starts another pause, so a listener that cannot be opened is retried every 500 ms or so, not
    // in each round.
    acceptPausedAt_ = now;
  }
}

// The nearest deadline of any client or of the accept pause; 0 when one is already due. A pause
// begun 120 ms ago gives at most 380. With no clients and a watched listener the wait has no
// limit.
std::uint32_t InstanceServer::NextTimeoutMs() {
  const std::uint32_t now = clock_.TickCount();
  std::uint32_t timeout = INFINITE_WAIT_MS;
  for (const Client& client : clients_) timeout = std::min(timeout, TimeLeftMs(client, now));
  if (!listenerWatched_) {
    const std::uint32_t paused = now - acceptPausedAt_;
    timeout = std::min(timeout, paused >= ACCEPT_PAUSE_MS ? 0 : ACCEPT_PAUSE_MS - paused);
  }
  return timeout;
}

}  // namespace tovrik
