#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "app/dbus_menu.h"
#include "app/status_notifier_item.h"

class QMenu;
class QSystemTrayIcon;

namespace tovrik {

// Tovrik's icon in whatever tray the desktop has, with a click that shows or
// hides the window and a menu of "Показать или скрыть" and "Выход". Where a
// StatusNotifierItem watcher runs (Plasma, GNOME with the AppIndicator
// extension, waybar), the icon is an item on the session bus; on X11 without
// one it docks in an XEmbed tray as Qt's tray icon, also in one that starts
// later. It follows watchers and trays that come and go.
class TrayPresence : public QObject {
  Q_OBJECT

 public:
  TrayPresence(QDBusConnection bus, std::function<void()> toggleWindow, std::function<void()> exit);
  ~TrayPresence() override;

  // Whether a tray shows the icon now.
  bool Shown() const;

 private:
  std::vector<MenuEntry> Entries() const;
  void UseXEmbed(bool use);

  std::function<void()> toggleWindow_;
  std::function<void()> exit_;
  StatusNotifierItem item_;
  std::unique_ptr<QMenu> xembedMenu_;
  std::unique_ptr<QSystemTrayIcon> xembedIcon_;
};

}  // namespace tovrik
