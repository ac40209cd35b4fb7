#include "app/desktop_notification_shell.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <utility>

#include "app/logging.h"
#include "app/notification_markup.h"
#include "reminder/html_escape.h"
#include "reminder/reminder_notifier.h"
#include "reminder/reminder_strings.h"
#include "reminder/reminder_text.h"

namespace tovrik {
namespace {

// The server's icon for the bubble's: a theme name as it is, a file as a URI.
QString IconOf(const std::string& icon) {
  if (icon.empty()) return DesktopNotificationShell::APPLICATION_ID;
  const QString name = QString::fromStdString(icon);
  return name.startsWith('/') ? QUrl::fromLocalFile(name).toString(QUrl::FullyEncoded) : name;
}

QString ServerText(const std::string& text) {
  return QString::fromStdString(DropControlCharacters(text));
}

QDBusMessage ServiceCall(const char* method) {
  return QDBusMessage::createMethodCall(DesktopNotificationShell::SERVICE,
                                        DesktopNotificationShell::PATH,
                                        DesktopNotificationShell::INTERFACE, method);
}

// Whether the reply is an error (or none came in time), which is logged.
bool Failed(const QDBusPendingCall& reply, const char* method) {
  if (!reply.isError()) return false;
  qCWarning(lcNotify) << "the notification server's" << method << "failed:" << reply.error().name()
                      << reply.error().message();
  return true;
}

}  // namespace

DesktopNotificationShell::DesktopNotificationShell(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
  auto* watcher =
      new QDBusServiceWatcher(SERVICE, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
          &DesktopNotificationShell::OnOwnerChanged);
  // Naming the service, not just the path, makes QtDBus take these signals only
  // from the name's current owner, whoever else sends them.
  bus_.connect(SERVICE, PATH, INTERFACE, "ActionInvoked", this,
               SLOT(OnActionInvoked(uint, QString)));
  bus_.connect(SERVICE, PATH, INTERFACE, "NotificationClosed", this,
               SLOT(OnNotificationClosed(uint, uint)));
  if (bus_.isConnected()) {
    AskOwner();
  } else {
    SetPresent(false);
  }
}

bool DesktopNotificationShell::Show(const Bubble& bubble) {
  if (present_ == false) return false;
  if (bubble_ && !Holds(bubble.classId, bubble.notificationId)) CloseRowsNotIn({});
  bubble_ = bubble;
  lost_ = false;
  Sync(true);
  return true;
}

bool DesktopNotificationShell::Update(const Bubble& bubble) {
  if (!Holds(bubble.classId, bubble.notificationId) || lost_) return false;
  bubble_->html = bubble.html;
  bubble_->rows = bubble.rows;
  bubble_->flags = bubble.flags;
  Sync((bubble.flags & ReminderNotifier::STRAIGHT_TO_TRAY) == 0);
  return true;
}

void DesktopNotificationShell::Remove(const std::string& classId, int notificationId) {
  if (!Holds(classId, notificationId)) return;
  CloseRowsNotIn({});
  bubble_.reset();
  syncWaiting_.reset();
  lost_ = false;
}

bool DesktopNotificationShell::Exists(const std::string& classId, int notificationId) {
  return Holds(classId, notificationId) && !lost_;
}

bool DesktopNotificationShell::Holds(const std::string& classId, int notificationId) const {
  return bubble_ && bubble_->classId == classId && bubble_->notificationId == notificationId;
}

// Brings the server's notifications in step with the rows. A quiet update leaves
// unchanged rows alone and replaces changed ones in place at low urgency, which
// servers take in without a banner; a pop-up sends every row again.
void DesktopNotificationShell::Sync(bool popUp) {
  if (!bodyMarkup_) {
    syncWaiting_ = syncWaiting_.value_or(false) || popUp;
    AskCapabilities();
    return;
  }
  CloseRowsNotIn(bubble_->rows);
  for (const ReminderRow& row : bubble_->rows) {
    const std::string body = ReminderBody(row, *bodyMarkup_);
    const auto [held, added] = shown_.try_emplace(row.entryId);
    Shown& shown = held->second;
    if (!added && !popUp && shown.body == body) continue;
    shown.body = body;
    shown.urgency = popUp ? URGENCY_NORMAL : URGENCY_LOW;
    shown.action = QStringLiteral("cmd:%1").arg(row.entryId);
    // Replacing needs the id the server gave: a change waits for the reply.
    if (shown.inFlight != 0) {
      shown.resend = true;
    } else {
      Send(row.entryId, shown);
    }
  }
}

void DesktopNotificationShell::Send(int entryId, Shown& shown) {
  const Content content{APPLICATION_TITLE_STRING.text,
                        ServerText(bubble_->title),
                        QString::fromStdString(shown.body),
                        {shown.action, ServerText(DoneButtonText())},
                        shown.urgency};
  const QVariantMap hints{{"urgency", QVariant::fromValue<uchar>(content.urgency)},
                          {"desktop-entry", QString(APPLICATION_ID)}};
  QDBusMessage call = ServiceCall("Notify");
  // The reminder stays until it is done or dismissed; how long the banner shows
  // is the server's choice.
  call << content.application << shown.serverId << IconOf(bubble_->icon) << content.summary
       << content.body << content.actions << hints << qint32(NEVER_EXPIRES);
  shown.inFlight = ++lastCall_;
  shown.resend = false;
  connect(Call(call, "Notify"), &QDBusPendingCallWatcher::finished, this,
          [this, entryId, callId = shown.inFlight, owner = owner_](QDBusPendingCallWatcher* watcher) {
            // Ids from an earlier owner mean nothing to the one there now.
            if (owner == owner_) OnNotifyReply(watcher, entryId, callId);
          });
}

void DesktopNotificationShell::OnNotifyReply(QDBusPendingCallWatcher* watcher, int entryId,
                                             std::uint64_t callId) {
  const QDBusPendingReply<uint> reply = *watcher;
  const auto held = shown_.find(entryId);
  const bool current = held != shown_.end() && held->second.inFlight == callId;
  if (Failed(reply, "Notify") || reply.value() == 0) {
    if (!current) return;
    shown_.erase(held);
    lost_ = true;
    emit BubbleFailed();
    return;
  }
  if (!current) {
    // Withdrawn while the call was on its way.
    Close(reply.value());
    return;
  }
  Shown& shown = held->second;
  shown.serverId = reply.value();
  shown.inFlight = 0;
  if (shown.resend) Send(entryId, shown);
}

void DesktopNotificationShell::CloseRowsNotIn(const std::vector<ReminderRow>& rows) {
  std::erase_if(shown_, [&](const auto& entry) {
    const bool kept = std::any_of(rows.begin(), rows.end(), [&](const ReminderRow& row) {
      return row.entryId == entry.first;
    });
    if (kept) return false;
    // One on its way is closed when its reply comes.
    if (entry.second.inFlight == 0) Close(entry.second.serverId);
    return true;
  });
}

// The answer does not matter: a notification the server has dropped already
// is as closed as we want it. A closing never starts a service.
void DesktopNotificationShell::Close(uint serverId) {
  QDBusMessage close = ServiceCall("CloseNotification");
  close << serverId;
  close.setAutoStartService(false);
  bus_.send(close);
}

// Whether the server takes <b>, <i> and <u> in bodies; asked once per owner,
// before anything is sent to it.
void DesktopNotificationShell::AskCapabilities() {
  if (std::exchange(askingCapabilities_, true)) return;
  connect(Call(ServiceCall("GetCapabilities"), "GetCapabilities"),
          &QDBusPendingCallWatcher::finished, this,
          [this, owner = owner_](QDBusPendingCallWatcher* watcher) {
            if (owner == owner_) OnCapabilities(watcher);
          });
}

// A server that cannot say what it takes will not take a bubble either: what
// waits for it fails at once.
void DesktopNotificationShell::OnCapabilities(QDBusPendingCallWatcher* watcher) {
  askingCapabilities_ = false;
  const QDBusPendingReply<QStringList> reply = *watcher;
  const std::optional<bool> sync = std::exchange(syncWaiting_, std::nullopt);
  if (Failed(reply, "GetCapabilities")) {
    if (sync && bubble_) {
      lost_ = true;
      emit BubbleFailed();
    }
    return;
  }
  bodyMarkup_ = reply.value().contains("body-markup");
  if (sync && bubble_ && !lost_) Sync(*sync);
}

void DesktopNotificationShell::AskOwner() {
  const QDBusMessage ask =
      QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus", "NameHasOwner")
      << QString(SERVICE);
  connect(Call(ask, "NameHasOwner"), &QDBusPendingCallWatcher::finished, this,
          [this, owner = owner_](QDBusPendingCallWatcher* watcher) {
            const QDBusPendingReply<bool> reply = *watcher;
            // An owner change heard meanwhile is newer.
            if (owner != owner_) return;
            SetPresent(!Failed(reply, "NameHasOwner") && reply.value());
            emit ServiceKnown(*present_);
          });
}

// The watcher goes once its reply, an error or the time-out has come.
QDBusPendingCallWatcher* DesktopNotificationShell::Call(const QDBusMessage& call,
                                                        const char* method) {
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, CALL_TIMEOUT_MS), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, watcher, &QObject::deleteLater);
  qCDebug(lcNotify) << "calling" << method;
  return watcher;
}

void DesktopNotificationShell::SetPresent(bool present) {
  present_ = present;
  qCInfo(lcNotify) << (present ? "a notification server is present" : "no notification server");
}

void DesktopNotificationShell::OnActionInvoked(uint id, const QString& action) {
  if (!bubble_ || bubble_->sink == nullptr) return;
  const auto pressed = std::find_if(shown_.begin(), shown_.end(), [&](const auto& entry) {
    return entry.second.serverId == id && entry.second.action == action;
  });
  if (pressed == shown_.end()) return;
  bubble_->sink->PostCommand(pressed->first, bubble_->notificationId);
}

void DesktopNotificationShell::OnNotificationClosed(uint id, uint /*reason*/) {
  const auto closed = std::find_if(shown_.begin(), shown_.end(),
                                   [&](const auto& entry) { return entry.second.serverId == id; });
  if (closed == shown_.end()) return;
  shown_.erase(closed);
  lost_ = true;
}

void DesktopNotificationShell::OnOwnerChanged(const QString& /*service*/,
                                              const QString& oldOwner,
                                              const QString& newOwner) {
  qCInfo(lcNotify) << "notification server owner changed from" << oldOwner << "to" << newOwner;
  ++owner_;
  bodyMarkup_.reset();
  askingCapabilities_ = false;
  shown_.clear();
  if (bubble_) lost_ = true;
  syncWaiting_.reset();
  SetPresent(!newOwner.isEmpty());
  emit ServiceOwnerChanged(!newOwner.isEmpty());
}

}  // namespace tovrik
