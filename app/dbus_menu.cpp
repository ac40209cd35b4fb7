/*
 * Serves a fixed list of commands to a tray host over D-Bus. The constructor registers the
 * marshalled types, Publish exports the slots and properties, and the host then reads the layout
 * and reports clicks by item id. Ids follow the position in entries_: 0 is the root and id n is
 * entries_[n - 1], so IsItem has to hold before an entry is indexed. An unknown id is answered
 * with a D-Bus error, except in GetGroupProperties, which leaves it out.
 */
#include "app/dbus_menu.h"

#include <QDBusError>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <utility>

namespace tovrik {
namespace {

constexpr int ROOT_ID = 0;
// The layout never changes, so it keeps its first revision.
constexpr uint LAYOUT_REVISION = 1;
constexpr uint PROTOCOL_VERSION = 3;
constexpr const char* CLICKED = "clicked";

void RegisterTypes() {
  // The static's initialiser runs once per process, however many menus are made.
  static const bool registered = [] {
    qDBusRegisterMetaType<DBusMenuLayout>();
    qDBusRegisterMetaType<DBusMenuItem>();
    qDBusRegisterMetaType<QList<DBusMenuItem>>();
    return true;
  }();
  (void)registered;
}

// "_" marks a mnemonic in the protocol's labels; a text's own is doubled.
QString Label(QString text) { return text.replace('_', "__"); }

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout) {
  argument.beginStructure();
  argument << layout.id << layout.properties;
  // The element type is named up front, so an item without children still writes a well-formed
  // empty array. Each child variant is marshalled by this same operator.
  argument.beginArray(QMetaType::fromType<QDBusVariant>());
  for (const DBusMenuLayout& child : layout.children) {
    argument << QDBusVariant(QVariant::fromValue(child));
  }
  argument.endArray();
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayout& layout) {
  argument.beginStructure();
  argument >> layout.id >> layout.properties;
  // The target may already hold children, and the loop only appends.
  layout.children.clear();
  argument.beginArray();
  while (!argument.atEnd()) {
    QDBusVariant child;
    argument >> child;
    layout.children.append(qdbus_cast<DBusMenuLayout>(child.variant()));
  }
  argument.endArray();
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItem& item) {
  argument.beginStructure();
  argument << item.id << item.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItem& item) {
  argument.beginStructure();
  argument >> item.id >> item.properties;
  argument.endStructure();
  return argument;
}

DBusMenu::DBusMenu(std::vector<MenuEntry> entries) : entries_(std::move(entries)) {
  RegisterTypes();
}

bool DBusMenu::Publish(QDBusConnection& bus) {
  return bus.registerObject(PATH, this,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
}

uint DBusMenu::Version() const { return PROTOCOL_VERSION; }

QString DBusMenu::TextDirection() const {
  return QGuiApplication::isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr");
}

QString DBusMenu::Status() const { return QStringLiteral("normal"); }

uint DBusMenu::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                         DBusMenuLayout& layout) {
  if (!IsItem(parentId)) {
    RefuseUnknown(parentId);
    // The returned value is ignored once an error reply has been sent.
    return 0;
  }
  layout = {parentId, PropertiesOf(parentId, propertyNames), {}};
  // Only the root has children and the menu is one level deep, so any depth but 0, -1 included,
  // gives the whole menu.
  if (parentId == ROOT_ID && recursionDepth != 0) {
    for (int id = 1; id <= static_cast<int>(entries_.size()); ++id) {
      layout.children.append({id, PropertiesOf(id, propertyNames), {}});
    }
  }
  return LAYOUT_REVISION;
}

// No ids asks for every item.
QList<DBusMenuItem> DBusMenu::GetGroupProperties(const QList<int>& ids,
                                                 const QStringList& propertyNames) {
  QList<int> asked = ids;
  if (asked.isEmpty()) {
    for (int id = ROOT_ID; id <= static_cast<int>(entries_.size()); ++id) asked.append(id);
  }
  QList<DBusMenuItem> items;
  for (int id : asked) {
    if (IsItem(id)) items.append({id, PropertiesOf(id, propertyNames)});
  }
  return items;
}

QDBusVariant DBusMenu::GetProperty(int id, const QString& name) {
  // PropertiesOf gives an empty map for an unknown id, so it may run before the check. One name
  // was asked for, so the map holds at most one property and first() is that one.
  const QVariantMap properties = PropertiesOf(id, {name});
  if (!IsItem(id) || properties.isEmpty()) {
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no property %1 of item %2").arg(name).arg(id));
    return {};
  }
  return QDBusVariant(properties.first());
}

void DBusMenu::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
  if (!IsItem(id)) return RefuseUnknown(id);
  if (id == ROOT_ID || eventId != CLICKED) return;
  // Queued, so this slot returns and the host gets its reply before the command runs; a slow
  // command would otherwise keep the host waiting. The command is dropped if the menu is destroyed
  // first.
  QMetaObject::invokeMethod(this, entries_[id - 1].chosen, Qt::QueuedConnection);
}

// The items are always ready: nothing to update before the menu opens.
bool DBusMenu::AboutToShow(int id) {
  if (!IsItem(id)) RefuseUnknown(id);
  return false;
}

bool DBusMenu::IsItem(int id) const { return id >= ROOT_ID && id <= static_cast<int>(entries_.size()); }

// Names the item does not have are left out without an error: asking item 1 for "label" and
// "enabled" gives only "label", and asking the root for "label" gives an empty map.
QVariantMap DBusMenu::PropertiesOf(int id, const QStringList& names) const {
  QVariantMap properties;
  if (id == ROOT_ID) {
    properties.insert("children-display", QStringLiteral("submenu"));
  } else if (IsItem(id)) {
    properties.insert("label", Label(entries_[id - 1].text));
  }
  if (names.isEmpty()) return properties;
  QVariantMap named;
  for (const QString& name : names) {
    if (properties.contains(name)) named.insert(name, properties.value(name));
  }
  return named;
}

void DBusMenu::RefuseUnknown(int id) {
  sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no menu item %1").arg(id));
}

}  // namespace tovrik
