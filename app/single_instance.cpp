/*
 * Wraps both callbacks of the instance claim so that they run from this object's event loop
 * instead of on the thread that heard the request.
 */
#include "app/single_instance.h"

namespace tovrik {

SingleInstance::SingleInstance(const QString& name) : claim_(name.toStdString(), clock_) {}

InstanceClaim::Outcome SingleInstance::Claim(
    std::function<void()> onShowRequest, std::function<ChannelReply(const std::string&)> onRequest,
    const std::string& body) {
  auto show = [this, onShowRequest] {
    QMetaObject::invokeMethod(this, onShowRequest, Qt::QueuedConnection);
  };
  // The request and its responder are copied into the queued call, since the answer is given only
  // after this lambda has returned.
  auto request = [this, onRequest](std::string request, InstanceServer::Responder respond) {
    QMetaObject::invokeMethod(
        this, [onRequest, request, respond] { respond(onRequest(request)); }, Qt::QueuedConnection);
  };
  return claim_.Claim(show, request, body);
}

}  // namespace tovrik
