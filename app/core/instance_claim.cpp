/*
 * Decides whether this process becomes the running instance or talks to the one that is. Claim
 * finds the socket path, then ReachOrLock yields a connection, a lock or a problem. With a
 * connection the request goes out and the process is done; with the lock a server is started on
 * the same path. Each failure passes through Fail, which keeps the sentence for Problem().
 */
#include "app/core/instance_claim.h"

#include <cerrno>
#include <cstring>

#include "app/core/app_log.h"
#include "app/core/instance_reach.h"
#include "app/core/show_request.h"
#include "platform/log/log.h"

namespace tovrik {
namespace {

// Only marked for translation here; TranslatedText looks it up and fills in %1 and %2 at the time
// of use.
constexpr const char* CANNOT_LISTEN_TEXT = QT_TRANSLATE_NOOP("Tovrik", "Tovrik cannot listen on %1: %2.");

}  // namespace

InstanceClaim::InstanceClaim(std::string name, Clock& clock, InstanceServer::Limits limits,
                             std::chrono::milliseconds askTimeout)
    : name_(std::move(name)), clock_(clock), limits_(limits), askTimeout_(askTimeout) {}

InstanceClaim::Outcome InstanceClaim::Claim(std::function<void()> onShowRequest,
                                            InstanceServer::RequestHandler onRequest,
                                            const std::string& body) {
  const InstancePlace place = FindInstancePlace(name_);
  socketPath_ = place.socketPath;
  if (!place.problem.empty()) return Fail(place.problem);
  InstanceReach reach = ReachOrLock(socketPath_, askTimeout_);
  if (reach.connection) return AskRunningInstance(*reach.connection, body);
  if (!reach.lock) return Fail(reach.problem);
  // The lock is stored before the server starts, because Start deletes any socket file at the
  // path. lock_ is also declared before server_, so on destruction the server removes its socket
  // while the lock is still held.
  lock_ = std::move(reach.lock);
  server_ = std::make_unique<InstanceServer>(socketPath_, clock_, std::move(onShowRequest), limits_,
                                             std::move(onRequest));
  if (!server_->Start()) return Fail(TranslatedText(CANNOT_LISTEN_TEXT, {socketPath_, std::strerror(errno)}));
  LogInfo(LOG_APP, "single instance: listening on " + socketPath_);
  return Outcome::First;
}

InstanceClaim::Outcome InstanceClaim::AskRunningInstance(ChannelConnection& connection,
                                                         const std::string& body) {
  if (!body.empty()) {
    const ChannelAnswer answer = SendRequest(connection, body);
    // Only a missing answer is a failure. A refusal counts as an answer and still ends in
    // OtherShown, so callers must look at Reply().ok.
    if (!answer.answered) return Fail(TranslatedText(NO_ANSWER_TEXT, {answer.problem}));
    reply_ = answer.reply;
    LogInfo(LOG_APP, "single instance: the request was handed to the running instance");
    return Outcome::OtherShown;
  }
  const ShowRequestResult asked = AskToShow(connection);
  if (!asked.shown) return Fail(TranslatedText(UNREACHABLE_TEXT, {socketPath_, asked.problem}));
  LogInfo(LOG_APP, "single instance: the running instance was asked to show its window");
  return Outcome::OtherShown;
}

InstanceClaim::Outcome InstanceClaim::Fail(const std::string& why) {
  problem_ = why;
  return Outcome::Failed;
}

}  // namespace tovrik
