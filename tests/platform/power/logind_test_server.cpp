#include "tests/platform/power/logind_test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace tovrik::testing_support {
namespace {

constexpr std::uint64_t PROCESS_SLICE_USEC = 20'000;

}  // namespace

LogindTestServer::LogindTestServer(const std::string& busAddress) {
  static const sd_bus_vtable MANAGER[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Inhibit", "ssss", "h", &LogindTestServer::OnInhibit,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_PROPERTY("IdleHint", "b", &LogindTestServer::GetIdleHint, 0, 0),
      SD_BUS_VTABLE_END};
  if (sd_bus_new(&bus_) < 0) return;
  if (sd_bus_set_address(bus_, busAddress.c_str()) < 0 || sd_bus_set_bus_client(bus_, 1) < 0 ||
      sd_bus_start(bus_) < 0 ||
      sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/login1",
                               "org.freedesktop.login1.Manager", MANAGER, this) < 0 ||
      sd_bus_request_name(bus_, "org.freedesktop.login1", 0) < 0) {
    bus_ = sd_bus_flush_close_unref(bus_);
    return;
  }
  thread_ = std::thread([this] { Run(); });
}

LogindTestServer::~LogindTestServer() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  sd_bus_flush_close_unref(bus_);
  for (int fd : lockReadEnds_) close(fd);
}

std::vector<std::string> LogindTestServer::InhibitArguments() {
  std::lock_guard lock(mutex_);
  return inhibitArguments_;
}

bool LogindTestServer::AllLocksReleased(std::chrono::milliseconds timeout) {
  std::vector<pollfd> fds;
  {
    std::lock_guard lock(mutex_);
    for (int fd : lockReadEnds_) fds.push_back({fd, POLLIN, 0});
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (pollfd& fd : fds) {
    while (!(fd.revents & POLLHUP)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
    }
  }
  return true;
}

int LogindTestServer::OnInhibit(sd_bus_message* message, void* self, sd_bus_error*) {
  auto& server = *static_cast<LogindTestServer*>(self);
  const char* arguments[4] = {};
  int result = sd_bus_message_read(message, "ssss", &arguments[0], &arguments[1], &arguments[2],
                                   &arguments[3]);
  if (result < 0) return result;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -errno;
  {
    std::lock_guard lock(server.mutex_);
    server.inhibitArguments_.insert(server.inhibitArguments_.end(), arguments, arguments + 4);
    server.lockReadEnds_.push_back(ends[0]);
  }
  result = sd_bus_reply_method_return(message, "h", ends[1]);
  close(ends[1]);
  return result;
}

int LogindTestServer::GetIdleHint(sd_bus*, const char*, const char*, const char*,
                                  sd_bus_message* reply, void* self, sd_bus_error*) {
  const int idle = static_cast<LogindTestServer*>(self)->idleHint_ ? 1 : 0;
  return sd_bus_message_append(reply, "b", idle);
}

void LogindTestServer::Run() {
  while (!stopping_) {
    const int processed = sd_bus_process(bus_, nullptr);
    if (processed < 0) return;
    if (processed == 0) sd_bus_wait(bus_, PROCESS_SLICE_USEC);
  }
}

}  // namespace tovrik::testing_support
