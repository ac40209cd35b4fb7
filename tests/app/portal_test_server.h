#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariantMap>
#include <atomic>
#include <mutex>
#include <vector>

namespace tovrik::testing_support {

// One RequestBackground call as the portal received it.
struct BackgroundRequest {
  QString parentWindow;
  QVariantMap options;
  QString handle;  // the request object it answered with
};

// How the stand-in answers.
struct PortalAnswer {
  uint response = 0;        // 0 granted, 1 cancelled by the user, 2 other
  bool autostart = true;    // the "autostart" result
  bool honourToken = true;  // false: names the request object as portals before tokens did
};

// The D-Bus side of the stand-in; it runs on the stand-in's own thread.
class PortalObject : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Background")

 public:
  explicit PortalObject(QString connectionName);

  std::mutex mutex;
  std::vector<BackgroundRequest> requests;
  PortalAnswer answer;

 public slots:
  // Answers with the request object's path, then sends its Response signal,
  // in that order, as the portal does.
  QDBusObjectPath RequestBackground(const QString& parentWindow, const QVariantMap& options,
                                    const QDBusMessage& message);

 private:
  QString connectionName_;
};

// A Background portal of the test's own on a private bus: it owns
// org.freedesktop.portal.Desktop, keeps what it is asked and answers as told.
class PortalTestServer {
 public:
  explicit PortalTestServer(const QString& busAddress);
  ~PortalTestServer();
  PortalTestServer(const PortalTestServer&) = delete;
  PortalTestServer& operator=(const PortalTestServer&) = delete;

  bool IsRunning() const { return running_; }
  void AnswerWith(const PortalAnswer& answer);
  std::vector<BackgroundRequest> Requests();

 private:
  QString name_;
  QDBusConnection bus_;
  QThread thread_;
  PortalObject* object_;
  bool running_ = false;
};

}  // namespace tovrik::testing_support
