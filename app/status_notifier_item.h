#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "app/dbus_menu.h"

namespace tovrik {

// A picture as the protocol sends it: (iiay), ARGB32 in network byte order.
struct DBusPixmap {
  int width = 0;
  int height = 0;
  QByteArray argb;
};

// A tooltip: (sa(iiay)ss), icon name, icon pictures, title and description.
struct DBusToolTip {
  QString iconName;
  QList<DBusPixmap> iconPixmaps;
  QString title;
  QString description;
};

QDBusArgument& operator<<(QDBusArgument& argument, const DBusPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusToolTip& toolTip);

// Tovrik's icon for the trays of the StatusNotifierItem protocol (Plasma,
// GNOME with the AppIndicator extension, waybar, snixembed): an object on the
// session bus that the host reads and draws, with its menu beside it.
//
// The item takes a name of the protocol's form and registers it with the
// watcher whenever one appears, so a panel that starts after Tovrik, or starts
// again, shows it. Every call to the bus is asynchronous; the answers are
// taken in when they come.
class StatusNotifierItem : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
  Q_PROPERTY(QString Category READ Category CONSTANT)
  Q_PROPERTY(QString Id READ Id CONSTANT)
  Q_PROPERTY(QString Title READ Title CONSTANT)
  Q_PROPERTY(QString Status READ Status CONSTANT)
  Q_PROPERTY(QString IconName READ IconName CONSTANT)
  Q_PROPERTY(QList<tovrik::DBusPixmap> IconPixmap READ IconPixmap CONSTANT)
  Q_PROPERTY(tovrik::DBusToolTip ToolTip READ ToolTip CONSTANT)
  Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu CONSTANT)
  Q_PROPERTY(QDBusObjectPath Menu READ Menu CONSTANT)

 public:
  static constexpr const char* PATH = "/StatusNotifierItem";
  static constexpr const char* WATCHER_SERVICE = "org.kde.StatusNotifierWatcher";
  static constexpr const char* WATCHER_PATH = "/StatusNotifierWatcher";
  static constexpr const char* WATCHER_INTERFACE = "org.kde.StatusNotifierWatcher";
  static constexpr const char* ID = "org.quorl.Tovrik";  // also its icon's name
  static constexpr int CALL_TIMEOUT_MS = 5000;

  // `activated` runs on a click on the icon, the entries from its menu.
  StatusNotifierItem(QDBusConnection bus, const QString& title, const QIcon& icon,
                     std::function<void()> activated, std::vector<MenuEntry> menu);

  // Whether a host shows the item now: a watcher took it and has a host.
  bool Shown() const { return registered_ && hostPresent_; }

  QString Category() const;
  QString Id() const;
  QString Title() const { return title_; }
  QString Status() const;
  QString IconName() const;
  QList<DBusPixmap> IconPixmap() const { return pixmaps_; }
  DBusToolTip ToolTip() const;
  bool ItemIsMenu() const { return false; }
  QDBusObjectPath Menu() const;

 signals:
  // The bus said whether a watcher runs: once it is known after the start,
  // then at each change.
  void WatcherFound(bool present);

 public slots:
  void Activate(int x, int y);

 private slots:
  void OnHostsChanged(const QDBusMessage& signal);

 private:
  void ClaimName();
  void AskWatcher();
  void OnWatcherOwner(const QString& owner);
  void Register();
  void AskHost();
  // `call` sent without waiting; `done` gets the answer (or the error) on
  // this object's thread.
  void Call(const QDBusMessage& call, std::function<void(const QDBusMessage&)> done);
  // The same, but an answer that comes after the watcher changed is dropped.
  void CallWatcher(const QDBusMessage& call, std::function<void(const QDBusMessage&)> done);

  QDBusConnection bus_;
  QString title_;
  QList<DBusPixmap> pixmaps_;
  std::function<void()> activated_;
  DBusMenu menu_;
  QString service_;       // the name registered with the watcher; empty until known
  QString watcherOwner_;  // the watcher's unique name; empty while none runs
  int watcherGeneration_ = 0;
  int registerAttempts_ = 0;  // with the watcher running now
  bool registered_ = false;
  bool hostPresent_ = false;
};

}  // namespace tovrik

Q_DECLARE_METATYPE(tovrik::DBusPixmap)
Q_DECLARE_METATYPE(tovrik::DBusToolTip)
