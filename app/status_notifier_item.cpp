/*
 * Puts an icon with a menu on the session bus and keeps it registered with whichever tray watcher
 * is running. Start-up is a chain of asynchronous calls: claim a name, ask who owns the watcher's
 * name, register, then ask whether a host is there. A change of the watcher's owner restarts the
 * chain at registration. Each such change raises watcherGeneration_, and answers or retries begun
 * under an older generation are dropped, so the state describes the present watcher only.
 */
#include "app/status_notifier_item.h"

#include <QCoreApplication>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QImage>
#include <QTimer>
#include <QtEndian>
#include <utility>

#include "app/logging.h"

namespace tovrik {
namespace {

constexpr const char* BUS_SERVICE = "org.freedesktop.DBus";
constexpr const char* BUS_PATH = "/org/freedesktop/DBus";
constexpr const char* PROPERTIES_INTERFACE = "org.freedesktop.DBus.Properties";
// The protocol's name for an item: org.kde.StatusNotifierItem-<pid>-<n>.
constexpr const char* ITEM_NAME = "org.kde.StatusNotifierItem-%1-1";
// With this flag the bus refuses a name already taken instead of putting the connection in a queue
// for it.
constexpr uint NAME_DO_NOT_QUEUE = 4;
constexpr uint NAME_PRIMARY_OWNER = 1;
// A watcher may take its name before it serves its object: a refused
// registration is tried again a few times.
constexpr int REGISTER_ATTEMPTS = 5;
// Five attempts have four pauses between them, so about two seconds of waiting in all, besides the
// time the calls take.
constexpr int REGISTER_RETRY_MS = 500;
// Hosts pick the picture nearest their panel's size.
constexpr int ICON_SIDES[] = {16, 24, 32, 48, 64};

void RegisterTypes() {
  // The static's initializer runs once per process, however many items are made.
  static const bool registered = [] {
    qDBusRegisterMetaType<DBusPixmap>();
    qDBusRegisterMetaType<QList<DBusPixmap>>();
    qDBusRegisterMetaType<DBusToolTip>();
    return true;
  }();
  (void)registered;
}

// An ARGB32 pixel is one number, 0xAARRGGBB, whose bytes in memory depend on the machine. Turned
// to big-endian, 0xFF102030 is sent as FF 10 20 30 everywhere. A 16 by 16 picture takes 16 * 16 *
// 4 = 1024 bytes.
DBusPixmap ToDBus(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  DBusPixmap pixmap{image.width(), image.height(), {}};
  pixmap.argb.reserve(image.width() * image.height() * 4);
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const quint32 pixel = qToBigEndian(line[x]);
      pixmap.argb.append(reinterpret_cast<const char*>(&pixel), sizeof pixel);
    }
  }
  return pixmap;
}

QList<DBusPixmap> PixmapsOf(const QIcon& icon) {
  QList<DBusPixmap> pixmaps;
  for (int side : ICON_SIDES) {
    // The icon may give a picture smaller than asked for, so ToDBus takes the size from the image
    // and not from side.
    const QImage image = icon.pixmap(side, side).toImage();
    if (!image.isNull()) pixmaps.append(ToDBus(image));
  }
  return pixmaps;
}

QDBusMessage BusCall(const char* method) {
  return QDBusMessage::createMethodCall(BUS_SERVICE, BUS_PATH, BUS_SERVICE, method);
}

QDBusMessage WatcherCall(const char* interface, const char* method) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      StatusNotifierItem::WATCHER_SERVICE, StatusNotifierItem::WATCHER_PATH, interface, method);
  // Without this the bus could start a watcher just because it was called; the item only uses one
  // that is already running.
  call.setAutoStartService(false);
  return call;
}

// Error replies, a timeout among them, are logged under the given name and reported as false.
bool Answered(const QDBusMessage& reply, const char* what) {
  if (reply.type() == QDBusMessage::ReplyMessage) return true;
  qCWarning(lcApp).noquote() << what << "failed:" << reply.errorName() << reply.errorMessage();
  return false;
}

}  // namespace

// The order of the fields is the wire format (iiay) and must match the reading operator below.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusPixmap& pixmap) {
  argument.beginStructure();
  argument << pixmap.width << pixmap.height << pixmap.argb;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusPixmap& pixmap) {
  argument.beginStructure();
  argument >> pixmap.width >> pixmap.height >> pixmap.argb;
  argument.endStructure();
  return argument;
}

// The nested list of pictures is written by the DBusPixmap operator, so a change there alters this
// type's signature as well.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusToolTip& toolTip) {
  argument.beginStructure();
  argument << toolTip.iconName << toolTip.iconPixmaps << toolTip.title << toolTip.description;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusToolTip& toolTip) {
  argument.beginStructure();
  argument >> toolTip.iconName >> toolTip.iconPixmaps >> toolTip.title >> toolTip.description;
  argument.endStructure();
  return argument;
}

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, const QString& title, const QIcon& icon,
                                       std::function<void()> activated, std::vector<MenuEntry> menu)
    : bus_(std::move(bus)),
      title_(title),
      pixmaps_((RegisterTypes(), PixmapsOf(icon))),
      activated_(std::move(activated)),
      menu_(std::move(menu)) {
  // The object and its menu are exported before the name is claimed, so a host finds both as soon
  // as it hears of the item.
  if (!bus_.registerObject(PATH, this,
                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
      !menu_.Publish(bus_)) {
    qCWarning(lcApp) << "no tray item on the session bus:" << bus_.lastError().message();
    // As if no watcher ran: an XEmbed tray can still show the icon.
    QMetaObject::invokeMethod(this, [this] { OnWatcherOwner(QString()); }, Qt::QueuedConnection);
    return;
  }
  // Watching begins before the owner is asked for, so a watcher that appears in between is not
  // missed.
  auto* watcher = new QDBusServiceWatcher(WATCHER_SERVICE, bus_,
                                          QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& owner) { OnWatcherOwner(owner); });
  // From any sender, so that no owner is looked up; OnHostsChanged checks it.
  for (const char* change : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
    bus_.connect(QString(), WATCHER_PATH, WATCHER_INTERFACE, change, this,
                 SLOT(OnHostsChanged(QDBusMessage)));
  }
  ClaimName();
}

QString StatusNotifierItem::Category() const { return QStringLiteral("ApplicationStatus"); }
QString StatusNotifierItem::Id() const { return ID; }
QString StatusNotifierItem::Status() const { return QStringLiteral("Active"); }
QString StatusNotifierItem::IconName() const { return ID; }
DBusToolTip StatusNotifierItem::ToolTip() const { return {QString(), {}, title_, QString()}; }
QDBusObjectPath StatusNotifierItem::Menu() const { return QDBusObjectPath(DBusMenu::PATH); }

// After the answer, so that the host's call never waits for the window.
void StatusNotifierItem::Activate(int, int) {
  QMetaObject::invokeMethod(this, activated_, Qt::QueuedConnection);
}

// The protocol's name if the bus gives it, else the connection's own, which
// watchers take as well.
void StatusNotifierItem::ClaimName() {
  const QString name = QString(ITEM_NAME).arg(QCoreApplication::applicationPid());
  // The watcher is asked about only in this callback, because Register needs service_. Process
  // 1234 asks for org.kde.StatusNotifierItem-1234-1; if that is refused or the call fails, the
  // connection's unique name serves instead.
  Call(BusCall("RequestName") << name << NAME_DO_NOT_QUEUE, [this, name](const QDBusMessage& reply) {
    const bool owned =
        Answered(reply, "RequestName") && reply.arguments().value(0).toUInt() == NAME_PRIMARY_OWNER;
    service_ = owned ? name : bus_.baseService();
    AskWatcher();
  });
}

void StatusNotifierItem::AskWatcher() {
  // Sent through CallWatcher: if the owner changes while the question is under way, the change has
  // the newer news and this answer is dropped.
  CallWatcher(BusCall("GetNameOwner") << QString(WATCHER_SERVICE),
              [this](const QDBusMessage& reply) {
                // An error is the answer "no owner".
                const bool owned = reply.type() == QDBusMessage::ReplyMessage;
                OnWatcherOwner(owned ? reply.arguments().value(0).toString() : QString());
              });
}

// A new watcher knows nothing of the items the last one had.
void StatusNotifierItem::OnWatcherOwner(const QString& owner) {
  // Raised first, so that answers still due from the previous watcher no longer count.
  ++watcherGeneration_;
  watcherOwner_ = owner;
  registered_ = false;
  hostPresent_ = false;
  registerAttempts_ = 0;
  qCInfo(lcApp) << (owner.isEmpty() ? "no status notifier watcher" : "a status notifier watcher runs");
  // A watcher may be seen before the name is settled. Nothing is registered then; AskWatcher,
  // which follows ClaimName's answer, leads here again with service_ set.
  if (!owner.isEmpty() && !service_.isEmpty()) Register();
  emit WatcherFound(!owner.isEmpty());
}

void StatusNotifierItem::Register() {
  ++registerAttempts_;
  CallWatcher(WatcherCall(WATCHER_INTERFACE, "RegisterStatusNotifierItem") << service_,
              [this](const QDBusMessage& reply) {
                if (Answered(reply, "RegisterStatusNotifierItem")) {
                  registered_ = true;
                  AskHost();
                } else if (registerAttempts_ < REGISTER_ATTEMPTS) {
                  QTimer::singleShot(REGISTER_RETRY_MS, this,
                                     [this, generation = watcherGeneration_] {
                                       // CallWatcher guards only replies, so the timer needs its
                                       // own check; otherwise an old retry would register a second
                                       // time with a new watcher.
                                       if (generation == watcherGeneration_) Register();
                                     });
                }
              });
}

void StatusNotifierItem::AskHost() {
  CallWatcher(WatcherCall(PROPERTIES_INTERFACE, "Get") << QString(WATCHER_INTERFACE)
                                                        << QString("IsStatusNotifierHostRegistered"),
              [this](const QDBusMessage& reply) {
                // Get wraps the property in a variant, which has to be unpacked before toBool. A
                // failed call counts as no host.
                hostPresent_ = Answered(reply, "IsStatusNotifierHostRegistered") &&
                               reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
                qCInfo(lcApp) << (hostPresent_ ? "a tray shows the item" : "no tray shows the item");
              });
}

void StatusNotifierItem::OnHostsChanged(const QDBusMessage& signal) {
  // Both sides are unique bus names, so signals from other senders are ignored. The property is
  // read again rather than counting hosts, as one leaving may not be the last.
  if (registered_ && signal.service() == watcherOwner_) AskHost();
}

void StatusNotifierItem::Call(const QDBusMessage& call, std::function<void(const QDBusMessage&)> done) {
  // As a child of the item the pending call goes away with it, and done is not run after that.
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call, CALL_TIMEOUT_MS), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this,
          [done = std::move(done)](QDBusPendingCallWatcher* finished) {
            // Deleted later because the object is still emitting the signal being handled.
            finished->deleteLater();
            done(finished->reply());
          });
}

void StatusNotifierItem::CallWatcher(const QDBusMessage& call,
                                     std::function<void(const QDBusMessage&)> done) {
  // The generation is copied when the call is sent and compared when the answer comes: sent under
  // 3 and answered under 4, it is dropped without running done.
  Call(call, [this, generation = watcherGeneration_, done = std::move(done)](const QDBusMessage& reply) {
    if (generation == watcherGeneration_) done(reply);
  });
}

}  // namespace tovrik
