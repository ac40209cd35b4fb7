#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace tovrik {

// One command of a menu: its text and what choosing it does.
struct MenuEntry {
  QString text;
  std::function<void()> chosen;
};

// An item and the items under it as com.canonical.dbusmenu lays them out:
// (ia{sv}av), each child wrapped in a variant.
struct DBusMenuLayout {
  int id = 0;
  QVariantMap properties;
  QList<DBusMenuLayout> children;
};

// An item's id and properties: (ia{sv}).
struct DBusMenuItem {
  int id = 0;
  QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItem& item);

// A flat menu of commands on the bus (com.canonical.dbusmenu), which a tray
// host draws in its own style and on its own surface: Plasma, GNOME's
// AppIndicator extension, waybar. Its items never change, so it sends no
// signals. The root item has the id 0, the entries 1, 2, ... in their order.
// A command runs after the host's call is answered.
class DBusMenu : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
  Q_PROPERTY(uint Version READ Version CONSTANT)
  Q_PROPERTY(QString TextDirection READ TextDirection CONSTANT)
  Q_PROPERTY(QString Status READ Status CONSTANT)

 public:
  static constexpr const char* PATH = "/MenuBar";

  explicit DBusMenu(std::vector<MenuEntry> entries);

  // Puts the menu on `bus` at PATH; false when it could not.
  bool Publish(QDBusConnection& bus);

  uint Version() const;
  QString TextDirection() const;
  QString Status() const;

 public slots:
  uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                 tovrik::DBusMenuLayout& layout);
  QList<tovrik::DBusMenuItem> GetGroupProperties(const QList<int>& ids,
                                                 const QStringList& propertyNames);
  QDBusVariant GetProperty(int id, const QString& name);
  void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
  bool AboutToShow(int id);

 private:
  bool IsItem(int id) const;
  // The item's properties, only those named when `names` is not empty.
  QVariantMap PropertiesOf(int id, const QStringList& names) const;
  void RefuseUnknown(int id);

  std::vector<MenuEntry> entries_;
};

}  // namespace tovrik

Q_DECLARE_METATYPE(tovrik::DBusMenuLayout)
Q_DECLARE_METATYPE(tovrik::DBusMenuItem)
