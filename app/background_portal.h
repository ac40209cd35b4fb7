#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QDBusPendingCallWatcher;

namespace tovrik {

// The desktop's Background portal, through which a program in a Flatpak
// sandbox asks to be started at login: RequestBackground on
// org.freedesktop.portal.Desktop, whose answer comes later as the Response
// signal of a request object. Nothing here waits on the bus: the answer is
// handed to a callback on this object's thread.
class BackgroundPortal : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* SERVICE = "org.freedesktop.portal.Desktop";
  static constexpr const char* PATH = "/org/freedesktop/portal/desktop";
  static constexpr const char* INTERFACE = "org.freedesktop.portal.Background";
  static constexpr const char* REQUEST_INTERFACE = "org.freedesktop.portal.Request";

  // True when the portal did as asked: starts `command` at login, or no longer.
  using Answer = std::function<void(bool done)>;

  explicit BackgroundPortal(QDBusConnection bus, QObject* parent = nullptr);

  // Asks to start `command` at login (`autostart`) or not; `reason` is shown
  // to the user. A refusal, an error and a missing portal all answer false.
  void Request(bool autostart, const QStringList& command, const QString& reason, Answer answer);

 private slots:
  void OnResponse(const QDBusMessage& response);

 private:
  struct Pending {
    bool autostart;
    Answer answer;
  };

  QString ExpectedHandle(const QString& token) const;
  void OnReply(const QString& expected, QDBusPendingCallWatcher& call);
  bool Listen(const QString& handle);
  void StopListening(const QString& handle);
  void Answered(const QString& handle, bool done);

  QDBusConnection bus_;
  std::map<QString, Pending> pending_;  // by request object path
  int requests_ = 0;
};

}  // namespace tovrik
