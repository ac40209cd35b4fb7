#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace tovrik::testing_support {

// A dbus-daemon of the test's own, configured as a system bus that lets every
// peer own and call anything, and made the process's system bus
// (DBUS_SYSTEM_BUS_ADDRESS, also for the programs the test starts) for the
// object's life.
class PrivateSystemBus {
 public:
  // A D-Bus service the bus starts when its name is called.
  struct Activatable {
    std::string name;
    std::vector<std::string> argv;  // started with DBUS_STARTER_ADDRESS set
  };
  explicit PrivateSystemBus(const std::vector<Activatable>& services = {});
  ~PrivateSystemBus();
  PrivateSystemBus(const PrivateSystemBus&) = delete;
  PrivateSystemBus& operator=(const PrivateSystemBus&) = delete;

  // Empty when the daemon did not start.
  const std::string& Address() const { return address_; }
  // True once `name` has an owner; NameHasOwner never starts a service.
  bool AwaitName(const std::string& name, std::chrono::milliseconds timeout) const;

 private:
  ScratchFolder folder_;
  std::optional<ChildProcess> daemon_;
  std::string address_;
};

}  // namespace tovrik::testing_support
