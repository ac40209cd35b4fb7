#pragma once

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace tovrik::bench {

// Where the benchmarked programs run: settings, data, state, cache and runtime
// folders of their own, a private session bus with nothing else on it, the X
// display given, and a store of `tasks` tasks and `places` places. All of it is
// put into this process's environment, which the programs it starts inherit.
class AppSandbox {
 public:
  AppSandbox(const std::string& display, int tasks, int places);
  AppSandbox(const AppSandbox&) = delete;
  AppSandbox& operator=(const AppSandbox&) = delete;

  const std::string& StorePath() const { return storePath_; }

 private:
  void Isolate(const char* variable);

  testing_support::ScratchFolder folder_;
  testing_support::ChildProcess bus_{{"dbus-daemon", "--session", "--nofork", "--print-address=1"}};
  std::string storePath_ = folder_.File("gpsstore");
};

}  // namespace tovrik::bench
