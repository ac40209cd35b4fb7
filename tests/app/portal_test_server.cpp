/*
 * Plays the desktop portal on a test's bus: it claims the portal's name, records the background
 * requests and answers them as the test has set. Calls arrive on a thread of the server's own,
 * while the test sets answers and reads requests from its thread, so both sides meet at the
 * object's mutex. The reply goes out before the Response signal.
 */
#include "tests/app/portal_test_server.h"

#include <QTimer>

namespace tovrik::testing_support {
namespace {

constexpr const char* SERVICE = "org.freedesktop.portal.Desktop";
constexpr const char* PATH = "/org/freedesktop/portal/desktop";
constexpr int USER_ANSWERS_MS = 300;

// Where a portal puts the request object of `sender`'s call with `token`.
QString RequestPath(const QString& sender, const QString& token) {
  // A unique name such as ":1.42" loses its colon and has its dot replaced, giving
  // "/org/freedesktop/portal/desktop/request/1_42/<token>".
  QString caller = sender.mid(1);
  caller.replace('.', '_');
  return QStringLiteral("%1/request/%2/%3").arg(PATH, caller, token);
}

}  // namespace

PortalObject::PortalObject(QString connectionName) : connectionName_(std::move(connectionName)) {}

QDBusObjectPath PortalObject::RequestBackground(const QString& parentWindow,
                                                const QVariantMap& options,
                                                const QDBusMessage& message) {
  PortalAnswer told;
  QString handle;
  {
    // Reading the answer, numbering and recording happen under one lock, so the first call without
    // a token gets "own_0" and no two share a number. Sending waits until the lock is released.
    std::lock_guard lock(mutex);
    told = answer;
    handle = RequestPath(message.service(), told.honourToken ? options.value("handle_token").toString()
                                                             : QStringLiteral("own_%1").arg(requests.size()));
    requests.push_back({parentWindow, options, handle});
  }
  QDBusConnection bus(connectionName_);
  // Keeps Qt from sending the return value as a second reply; the reply is sent by hand below.
  message.setDelayedReply(true);
  bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(handle))));
  QDBusMessage response =
      QDBusMessage::createSignal(handle, "org.freedesktop.portal.Request", "Response");
  response << told.response
           << QVariantMap{{"background", told.response == 0}, {"autostart", told.autostart}};
  // At once where the caller could listen before it called; else after the
  // moment a user takes to answer, as the caller learns the path from the reply.
  QTimer::singleShot(told.honourToken ? 0 : USER_ANSWERS_MS, this,
                     [bus, response]() mutable { bus.send(response); });
  return QDBusObjectPath(handle);
}

PortalTestServer::PortalTestServer(const QString& busAddress)
    : name_("tovrik-test-portal"),
      bus_(QDBusConnection::connectToBus(busAddress, name_)),
      object_(new PortalObject(name_)) {
  object_->moveToThread(&thread_);
  thread_.start();
  // The object is registered before the name is claimed, so a client that sees the name finds the
  // object there.
  running_ = bus_.registerObject(PATH, object_, QDBusConnection::ExportAllSlots) &&
             bus_.registerService(SERVICE);
}

PortalTestServer::~PortalTestServer() {
  // Lets go of the member's reference, which would otherwise keep the connection open after the
  // disconnect.
  bus_ = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(name_);
  thread_.quit();
  // Once the thread has ended, no slot can be running on the object deleted next.
  thread_.wait();
  delete object_;
}

void PortalTestServer::AnswerWith(const PortalAnswer& answer) {
  std::lock_guard lock(object_->mutex);
  object_->answer = answer;
}

std::vector<BackgroundRequest> PortalTestServer::Requests() {
  std::lock_guard lock(object_->mutex);
  return object_->requests;
}

}  // namespace tovrik::testing_support
