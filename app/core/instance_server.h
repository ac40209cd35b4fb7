#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/event.h"

namespace tovrik {

// The running instance's end of the single-instance socket, served on a
// thread of its own. It holds at most `maxClients` connections: a further one
// pushes out the oldest, and a client that has not sent its request within
// `requestTimeoutMs` is dropped, so idle connections can neither use up the
// process's descriptors nor keep a later start out. A listening socket that
// fails is opened again.
class InstanceServer {
 public:
  struct Limits {
    std::size_t maxClients = 16;
    std::uint32_t requestTimeoutMs = 2000;
  };

  // `onShowRequest` runs on the server's thread, before the answer is sent.
  InstanceServer(std::string socketPath, Clock& clock, std::function<void()> onShowRequest,
                 Limits limits);
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Replaces a leftover socket file, listens and starts serving; false with
  // errno set when it cannot listen.
  bool Start();

 private:
  struct Client {
    int fd;
    std::uint32_t acceptedTick;
    std::string request;
  };

  bool Listen();
  void CloseListener();
  void Serve();
  void OnListenerReady(std::uint32_t events);
  void Accept();
  void OnAcceptFailed(int error);
  void Read(int fd);
  void Answer(const Client& client);
  void Drop(int fd);
  void DropExpired();
  void ResumeAccepting();
  std::uint32_t NextTimeoutMs();
  void WatchListener(bool watch);

  const std::string socketPath_;
  Clock& clock_;
  const std::function<void()> onShowRequest_;
  const Limits limits_;
  Event stop_{EventReset::Manual};
  int listenFd_ = -1;
  int epollFd_ = -1;
  bool listenerWatched_ = false;
  std::uint32_t acceptPausedAt_ = 0;
  std::vector<Client> clients_;  // in the order accepted, so the oldest first
  std::thread thread_;
};

}  // namespace tovrik
