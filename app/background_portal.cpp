/*
 * Sends a start-at-login request to the desktop portal and brings its answer back to a callback.
 * Request listens on the path it expects the answer from, files the callback in pending_ under
 * that path and makes the call without waiting. OnReply then handles the call's own result, moving
 * the entry if the portal chose another path, and OnResponse the verdict. Both end in Answered,
 * which takes the entry out of the map and so lets a callback run once only.
 */
#include "app/background_portal.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <unistd.h>

#include "app/logging.h"

namespace tovrik {
namespace {

constexpr uint RESPONSE_SUCCESS = 0;

}  // namespace

BackgroundPortal::BackgroundPortal(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

// The portal names the request object after the caller's unique name and the
// token; listening on that path before the call means no Response is missed.
QString BackgroundPortal::ExpectedHandle(const QString& token) const {
  // Drops the leading colon of the unique name and turns dots into underscores: :1.42 with the
  // token tovrik_900_1 gives /org/freedesktop/portal/desktop/request/1_42/tovrik_900_1.
  QString sender = bus_.baseService().mid(1);
  sender.replace('.', '_');
  return QStringLiteral("%1/request/%2/%3").arg(PATH, sender, token);
}

bool BackgroundPortal::Listen(const QString& handle) {
  // The slot takes the whole message because the path in it tells which request is being answered.
  return bus_.connect(SERVICE, handle, REQUEST_INTERFACE, "Response", this,
                      SLOT(OnResponse(QDBusMessage)));
}

void BackgroundPortal::StopListening(const QString& handle) {
  // Must repeat the arguments of Listen exactly, as Qt finds the connection to drop by matching
  // them.
  bus_.disconnect(SERVICE, handle, REQUEST_INTERFACE, "Response", this,
                  SLOT(OnResponse(QDBusMessage)));
}

void BackgroundPortal::Request(bool autostart, const QStringList& command, const QString& reason,
                               Answer answer) {
  // The process id and the counter keep tokens apart between processes and between requests of
  // this object.
  const QString token = QStringLiteral("tovrik_%1_%2").arg(getpid()).arg(++requests_);
  const QString expected = ExpectedHandle(token);
  if (!bus_.isConnected() || !Listen(expected)) {
    qCWarning(lcApp) << "background portal: no session bus";
    // Here the callback runs before Request returns; on the other paths it runs later, from the
    // event loop.
    answer(false);
    return;
  }
  pending_[expected] = {autostart, std::move(answer)};
  QDBusMessage call = QDBusMessage::createMethodCall(SERVICE, PATH, INTERFACE, "RequestBackground");
  const QVariantMap options{{"handle_token", token},
                            {"reason", reason},
                            {"autostart", autostart},
                            {"commandline", command},
                            {"dbus-activatable", false}};
  call << QString() << options;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, expected](QDBusPendingCallWatcher* reply) { OnReply(expected, *reply); });
}

// The call's own answer, the request object; the portal's comes with Response.
void BackgroundPortal::OnReply(const QString& expected, QDBusPendingCallWatcher& call) {
  // The watcher is still emitting its signal, so it may not be deleted on the spot.
  call.deleteLater();
  const QDBusPendingReply<QDBusObjectPath> reply = call;
  if (reply.isError()) {
    qCWarning(lcApp).noquote() << "background portal:" << reply.error().message();
    Answered(expected, false);
    return;
  }
  // A portal older than the handle token names the object itself.
  const QString handle = reply.value().path();
  // The entry is already gone when the Response overtook this reply; going on would file an empty
  // callback under the new path.
  if (handle == expected || !pending_.contains(expected)) return;
  StopListening(expected);
  pending_[handle] = std::move(pending_[expected]);
  pending_.erase(expected);
  Listen(handle);
}

void BackgroundPortal::OnResponse(const QDBusMessage& response) {
  const QList<QVariant> arguments = response.arguments();
  const uint code = arguments.value(0).toUInt();
  // A map nested in a raw message arrives as a QDBusArgument, which qdbus_cast unpacks.
  const QVariantMap results = qdbus_cast<QVariantMap>(arguments.value(1));
  const auto found = pending_.find(response.path());
  if (found == pending_.end()) return;
  // Turning autostart off is done when the portal answers at all.
  const bool done = code == RESPONSE_SUCCESS &&
                    (!found->second.autostart || results.value("autostart").toBool());
  qCInfo(lcApp) << "background portal answered" << code << results;
  Answered(response.path(), done);
}

void BackgroundPortal::Answered(const QString& handle, bool done) {
  const auto found = pending_.find(handle);
  if (found == pending_.end()) return;
  StopListening(handle);
  Answer answer = std::move(found->second.answer);
  pending_.erase(found);
  // Called last, with the entry erased, so that a callback may start another Request without
  // meeting this one in the map.
  answer(done);
}

}  // namespace tovrik
