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

  InstanceClaim::Outcome Claim(std::function<void()> onShowRequest);
  // What to tell the user when Claim failed.
  QString Problem() const { return QString::fromStdString(claim_.Problem()); }

 private:
  RealClock clock_;
  InstanceClaim claim_;
};

}  // namespace tovrik
