#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <string>

#include "app/core/channel_message.h"

namespace tovrik {

class MainDialog;

// The requests that reach the running Tovrik over its socket, on the
// interface thread: a geo: link to open as a new place, and the place and
// task requests of `tovrik-places`, applied as the window applies its own
// changes (under gpsWorkerLock), so the list, the notifier and the
// evaluation see them at once.
class InstanceRequests {
 public:
  // `storePath` is the store the window keeps; `showWindow` brings it up.
  InstanceRequests(MainDialog& main, std::string storePath, std::function<void()> showWindow);

  ChannelReply Handle(const std::string& body);
  // Opens the place editor on the link's position and name, or tells the
  // user why the link is refused; the same refusal is returned.
  ChannelReply OpenGeoLink(const QString& link);

 private:
  ChannelReply ApplyStoreRequest(const QJsonObject& request);
  bool KeepsStore(const QString& path) const;

  MainDialog& main_;
  std::string storePath_;
  std::function<void()> showWindow_;
};

// The request a start hands to the running instance for `link`.
std::string GeoLinkRequest(const QString& link);

}  // namespace tovrik
