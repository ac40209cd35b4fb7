#include "app/single_instance.h"

namespace tovrik {

SingleInstance::SingleInstance(const QString& name) : claim_(name.toStdString(), clock_) {}

InstanceClaim::Outcome SingleInstance::Claim(std::function<void()> onShowRequest) {
  return claim_.Claim([this, onShowRequest] {
    QMetaObject::invokeMethod(this, onShowRequest, Qt::QueuedConnection);
  });
}

}  // namespace tovrik
