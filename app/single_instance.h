#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "app/core/instance_claim.h"
#include "platform/time/real_clock.h"

namespace tovrik {

// The single instance for the interface thread: a show request, heard on the
// server's own thread, is posted to this object's thread.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const QString& name);

  // `onRequest` answers a request on this object's thread; a later start
  // with a `body` hands it to the running instance (its answer in Reply()).
  InstanceClaim::Outcome Claim(std::function<void()> onShowRequest,
                               std::function<ChannelReply(const std::string&)> onRequest,
                               const std::string& body = {});
  const ChannelReply& Reply() const { return claim_.Reply(); }
  // What to tell the user when Claim failed.
  QString Problem() const { return QString::fromStdString(claim_.Problem()); }

 private:
  RealClock clock_;
  InstanceClaim claim_;
};

}  // namespace tovrik
