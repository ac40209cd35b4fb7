#pragma once

#include <systemd/sd-bus.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tovrik::testing_support {

// A stand-in for systemd-logind on a test's private bus: the Manager's
// IdleHint property and its Inhibit method, whose lock is a pipe the server
// watches to see it released.
class LogindTestServer {
 public:
  explicit LogindTestServer(const std::string& busAddress);
  ~LogindTestServer();
  LogindTestServer(const LogindTestServer&) = delete;
  LogindTestServer& operator=(const LogindTestServer&) = delete;

  bool IsRunning() const { return bus_ != nullptr; }
  void SetIdleHint(bool idle) { idleHint_ = idle; }
  // The arguments of every Inhibit call, four per call.
  std::vector<std::string> InhibitArguments();
  // True once every lock handed out has been closed by its holders.
  bool AllLocksReleased(std::chrono::milliseconds timeout);

 private:
  static int OnInhibit(sd_bus_message* message, void* self, sd_bus_error* error);
  static int GetIdleHint(sd_bus* bus, const char* path, const char* interface,
                         const char* property, sd_bus_message* reply, void* self,
                         sd_bus_error* error);
  void Run();

  sd_bus* bus_ = nullptr;
  std::atomic<bool> idleHint_{false};
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::string> inhibitArguments_;
  std::vector<int> lockReadEnds_;
  std::thread thread_;
};

}  // namespace tovrik::testing_support
