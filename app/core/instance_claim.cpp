#include "app/core/instance_claim.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/core/app_log.h"
#include "app/core/runtime_folder.h"
#include "app/core/show_request.h"
#include "platform/log/log.h"

namespace tovrik {

InstanceClaim::InstanceClaim(std::string name, Clock& clock, InstanceServer::Limits limits,
                             std::chrono::milliseconds askTimeout)
    : name_(std::move(name)), clock_(clock), limits_(limits), askTimeout_(askTimeout) {}

InstanceClaim::Outcome InstanceClaim::Claim(std::function<void()> onShowRequest) {
  const RuntimeFolder folder = FindRuntimeFolder();
  if (!folder.problem.empty()) {
    return Fail("cannot use the folder " + folder.path + " for its lock and socket",
                folder.problem);
  }
  const std::string base = folder.path + "/" + name_ + "-" + std::to_string(geteuid());
  socketPath_ = base;
  lock_ = std::make_unique<InstanceLock>(base + ".lock");
  switch (lock_->TryAcquire()) {
    case InstanceLock::Result::HeldElsewhere: return AskRunningInstance();
    case InstanceLock::Result::Failed: return Fail("cannot lock " + base + ".lock", std::strerror(errno));
    case InstanceLock::Result::Acquired: break;
  }
  server_ = std::make_unique<InstanceServer>(socketPath_, clock_, std::move(onShowRequest), limits_);
  if (!server_->Start()) return Fail("cannot listen on " + socketPath_, std::strerror(errno));
  LogInfo(LOG_APP, "single instance: listening on " + socketPath_);
  return Outcome::First;
}

InstanceClaim::Outcome InstanceClaim::AskRunningInstance() {
  const ShowRequestResult asked = AskToShow(socketPath_, askTimeout_);
  if (!asked.shown) {
    return Fail("runs already but cannot be reached at " + socketPath_, asked.problem);
  }
  LogInfo(LOG_APP, "single instance: the running instance was asked to show its window");
  return Outcome::OtherShown;
}

InstanceClaim::Outcome InstanceClaim::Fail(const std::string& what, const std::string& why) {
  problem_ = "Tovrik " + what + ": " + why + ".";
  return Outcome::Failed;
}

}  // namespace tovrik
