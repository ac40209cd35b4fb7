#include "app/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

namespace tovrik {
namespace {

constexpr const char* SHOW_REQUEST = "show\n";
constexpr int CONNECT_TIMEOUT_MS = 1000;

QString RuntimeFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder.isEmpty() ? QDir::tempPath() : folder;
}

}  // namespace

SingleInstance::SingleInstance(const QString& name)
    : socketPath_(QDir(RuntimeFolder()).filePath(QString("%1-%2").arg(name).arg(getuid()))) {}

bool SingleInstance::Claim(std::function<void()> onShowRequest) {
  lock_ = std::make_unique<QLockFile>(socketPath_ + ".lock");
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    // A lock whose owner died is taken over; a live owner is asked instead.
    if (AskRunningInstance()) return false;
    lock_->removeStaleLockFile();
    if (!lock_->tryLock(0)) return false;
  }
  QLocalServer::removeServer(socketPath_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.listen(socketPath_);
  connect(&server_, &QLocalServer::newConnection, this, [this, onShowRequest] {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
      connect(client, &QLocalSocket::readyRead, client, [client, onShowRequest] {
        if (client->readAll().contains("show")) onShowRequest();
        client->disconnectFromServer();
      });
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    }
  });
  return true;
}

bool SingleInstance::AskRunningInstance() {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(CONNECT_TIMEOUT_MS)) return false;
  socket.write(SHOW_REQUEST);
  return socket.waitForBytesWritten(CONNECT_TIMEOUT_MS);
}

}  // namespace tovrik
