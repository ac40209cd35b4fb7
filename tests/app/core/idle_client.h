#pragma once

#include <chrono>
#include <string>

namespace tovrik::testing_support {

// A connection to a Unix socket that sends nothing unless told: what a stuck
// or hostile client does to the single-instance server.
class IdleClient {
 public:
  explicit IdleClient(const std::string& socketPath);
  ~IdleClient();
  IdleClient(const IdleClient&) = delete;
  IdleClient& operator=(const IdleClient&) = delete;

  bool IsConnected() const { return connected_; }
  void Send(const std::string& bytes);
  // True once the server has closed its end, waiting up to `timeout`.
  bool IsDropped(std::chrono::milliseconds timeout);

 private:
  int fd_ = -1;
  bool connected_ = false;
};

}  // namespace tovrik::testing_support
