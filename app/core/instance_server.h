#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/channel_message.h"
#include "platform/time/clock.h"
#include "platform/time/event.h"

namespace tovrik {

// The running instance's end of the single-instance socket, served on a
// thread of its own. It holds at most `maxClients` connections: a further one
// pushes out the oldest, and a client that has not sent its request within
// `requestTimeoutMs` is dropped, so idle connections can neither use up the
// process's descriptors nor keep a later start out. A listening socket that
// fails is opened again.
//
// A request is one line (see channel_message.h). Lines the channel cannot
// take (garbage, another version, too long) are refused here; a versioned
// body goes to `onRequest`, whose answer may come later and from any thread.
class InstanceServer {
 public:
  struct Limits {
    std::size_t maxClients = 16;
    std::uint32_t requestTimeoutMs = 2000;
    // From a complete request to its reply having been sent.
    std::uint32_t replyTimeoutMs = 10000;
  };
  // Answers one request; callable once, from any thread, also after the
  // server has gone (the answer is then dropped).
  using Responder = std::function<void(const ChannelReply&)>;
  using RequestHandler = std::function<void(std::string body, Responder respond)>;

  // `onShowRequest` runs on the server's thread, before the answer is sent;
  // `onRequest` too, and answers through its responder.
  InstanceServer(std::string socketPath, Clock& clock, std::function<void()> onShowRequest,
                 Limits limits, RequestHandler onRequest = {});
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Replaces a leftover socket file, listens and starts serving; false with
  // errno set when it cannot listen.
  bool Start();

 private:
  struct Client {
    int fd = -1;
    std::uint64_t serial = 0;  // tells a late answer from a client that took its descriptor
    std::uint32_t sinceTick = 0;
    std::uint32_t timeoutMs = 0;  // from sinceTick: to send the request, be answered, take the reply
    std::string request;
    std::string outbox;  // the reply still to be sent
    bool answering = false;
    std::uint32_t watching = 0;  // the epoll events registered
  };
  struct Mailbox;

  bool Listen();
  void CloseListener();
  void Serve();
  void OnListenerReady(std::uint32_t events);
  void Accept();
  void OnAcceptFailed(int error);
  void OnClientReady(int fd, std::uint32_t events);
  void Read(Client& client);
  void Dispatch(Client& client, std::string_view line);
  void Reply(Client& client, const ChannelReply& reply);
  void SendOutbox(Client& client);
  void DeliverMail();
  Client* Find(int fd);
  void Watch(Client& client, std::uint32_t events);
  void Drop(int fd);
  void DropExpired();
  static std::uint32_t TimeLeftMs(const Client& client, std::uint32_t now);
  void ResumeAccepting();
  std::uint32_t NextTimeoutMs();
  void WatchListener(bool watch);

  const std::string socketPath_;
  Clock& clock_;
  const std::function<void()> onShowRequest_;
  const Limits limits_;
  const RequestHandler onRequest_;
  std::shared_ptr<Mailbox> mailbox_;
  Event stop_{EventReset::Manual};
  int listenFd_ = -1;
  int epollFd_ = -1;
  bool listenerWatched_ = false;
  std::uint32_t acceptPausedAt_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::vector<Client> clients_;  // in the order accepted, so the oldest first
  std::thread thread_;
};

}  // namespace tovrik
