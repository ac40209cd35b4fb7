#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/core/channel_client.h"
#include "app/core/instance_lock.h"
#include "app/core/instance_server.h"
#include "platform/time/clock.h"

namespace tovrik {

// One running instance per user and name: the first start holds a lock and
// serves a socket in the user's private runtime folder; a later start asks it
// to show its window and ends, so that two processes never write one store
// file or read one receiver.
class InstanceClaim {
 public:
  enum class Outcome {
    First,       // this process runs; later starts reach it
    OtherShown,  // the running instance was asked and answered
    Failed,      // neither: Problem() says why
  };

  // `name` tells instances apart (the demo runs beside the real one). A later
  // start waits up to `askTimeout` for the running one's answer.
  InstanceClaim(std::string name, Clock& clock, InstanceServer::Limits limits = {},
                std::chrono::milliseconds askTimeout = std::chrono::seconds(5));

  // `onShowRequest` and `onRequest` run on the server's thread whenever a
  // later start or a command asks. A later start with a `body` hands that
  // request to the running instance instead of asking it to show itself;
  // its reply is then in Reply().
  Outcome Claim(std::function<void()> onShowRequest, InstanceServer::RequestHandler onRequest = {},
                const std::string& body = {});
  const std::string& Problem() const { return problem_; }
  const std::string& SocketPath() const { return socketPath_; }
  const ChannelReply& Reply() const { return reply_; }

 private:
  Outcome AskRunningInstance(ChannelConnection& connection, const std::string& body);
  Outcome Fail(const std::string& why);

  std::string name_;
  Clock& clock_;
  InstanceServer::Limits limits_;
  std::chrono::milliseconds askTimeout_;
  std::string socketPath_;
  std::string problem_;
  ChannelReply reply_;
  std::unique_ptr<InstanceLock> lock_;
  std::unique_ptr<InstanceServer> server_;
};

}  // namespace tovrik
