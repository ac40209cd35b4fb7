#include "app/desktop_notification_shell.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <utility>

#include "app/notification_markup.h"
#include "reminder/html_escape.h"
#include "reminder/reminder_notifier.h"
#include "reminder/reminder_strings.h"

namespace tovrik {
namespace {

// The server's icon for the bubble's: a theme name as it is, a file as a URI.
QString IconOf(const std::string& icon) {
  if (icon.empty()) return DesktopNotificationShell::APPLICATION_ID;
  const QString name = QString::fromStdString(icon);
  return name.startsWith('/') ? QUrl::fromLocalFile(name).toString(QUrl::FullyEncoded) : name;
}

QDBusMessage ServiceCall(const char* method) {
  return QDBusMessage::createMethodCall(DesktopNotificationShell::SERVICE,
                                        DesktopNotificationShell::PATH,
                                        DesktopNotificationShell::INTERFACE, method);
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
}

bool DesktopNotificationShell::Show(const Bubble& bubble) {
  std::lock_guard lock(mutex_);
  if (bubble_ && !Holds(bubble.classId, bubble.notificationId)) CloseAll();
  bubble_ = bubble;
  lost_ = !Sync(ParseBubbleRows(bubble.html), true);
  return !lost_;
}

bool DesktopNotificationShell::Update(const std::string& classId, int notificationId,
                                      const std::string& html, std::uint32_t flags) {
  std::lock_guard lock(mutex_);
  if (!Holds(classId, notificationId) || lost_) return false;
  bubble_->html = html;
  bubble_->flags = flags;
  const bool popUp = (flags & ReminderNotifier::STRAIGHT_TO_TRAY) == 0;
  lost_ = !Sync(ParseBubbleRows(html), popUp);
  return !lost_;
}

void DesktopNotificationShell::Remove(const std::string& classId, int notificationId) {
  std::lock_guard lock(mutex_);
  if (!Holds(classId, notificationId)) return;
  CloseAll();
  bubble_.reset();
  lost_ = false;
}

bool DesktopNotificationShell::Exists(const std::string& classId, int notificationId) {
  std::lock_guard lock(mutex_);
  return Holds(classId, notificationId) && !lost_;
}

int DesktopNotificationShell::Raise(const UserNotification& notification) {
  std::lock_guard lock(mutex_);
  const std::string body = BodyMarkup() ? EscapeHtml(notification.text) : notification.text;
  const Content content{QString::fromStdString(notification.application),
                        QString::fromStdString(notification.title),
                        QString::fromStdString(body),
                        {},
                        URGENCY_NORMAL};
  return static_cast<int>(Notify(0, APPLICATION_ID, content));
}

bool DesktopNotificationShell::Holds(const std::string& classId, int notificationId) const {
  return bubble_ && bubble_->classId == classId && bubble_->notificationId == notificationId;
}

// Brings the server's notifications in step with the rows. A quiet update leaves
// unchanged rows alone and replaces changed ones in place at low urgency, which
// servers take in without a banner; a pop-up sends every row again.
bool DesktopNotificationShell::Sync(const std::vector<BubbleRow>& rows, bool popUp) {
  CloseRowsNotIn(rows);
  const bool markup = BodyMarkup();
  const QString icon = IconOf(bubble_->icon);
  for (const BubbleRow& row : rows) {
    const std::string body = NotificationBody(row.html, markup);
    const auto held = shown_.find(row.entryId);
    if (held != shown_.end() && !popUp && held->second.body == body) continue;
    const QString action = QStringLiteral("cmd:%1").arg(row.entryId);
    const Content content{APPLICATION_TITLE_STRING.text,
                          QString::fromStdString(bubble_->title),
                          QString::fromStdString(body),
                          {action, QString::fromStdString(row.caption)},
                          popUp ? URGENCY_NORMAL : URGENCY_LOW};
    const uint id = Notify(held != shown_.end() ? held->second.serverId : 0, icon, content);
    if (id == 0) return false;
    shown_[row.entryId] = {id, body, action};
  }
  return true;
}

void DesktopNotificationShell::CloseRowsNotIn(const std::vector<BubbleRow>& rows) {
  std::erase_if(shown_, [&](const auto& entry) {
    const bool kept = std::any_of(rows.begin(), rows.end(),
                                  [&](const BubbleRow& row) { return row.entryId == entry.first; });
    if (kept) return false;
    // The answer does not matter: a notification the server has dropped already
    // is as closed as we want it. A closing never starts a service.
    QDBusMessage close = ServiceCall("CloseNotification");
    close << entry.second.serverId;
    close.setAutoStartService(false);
    bus_.send(close);
    return true;
  });
}

void DesktopNotificationShell::CloseAll() { CloseRowsNotIn({}); }

// The id the server gave the notification; 0 when it is not there or refused.
uint DesktopNotificationShell::Notify(uint replacesId, const QString& icon,
                                      const Content& content) {
  const QVariantMap hints{{"urgency", QVariant::fromValue<uchar>(content.urgency)},
                          {"desktop-entry", QString(APPLICATION_ID)}};
  QDBusMessage call = ServiceCall("Notify");
  // The reminder stays until it is done or dismissed; how long the banner shows
  // is the server's choice.
  call << content.application << replacesId << icon << content.summary << content.body
       << content.actions << hints << qint32(NEVER_EXPIRES);
  const QDBusMessage reply = bus_.call(call, QDBus::Block, CALL_TIMEOUT_MS);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
  return reply.arguments().constFirst().toUInt();
}

// Whether the server takes <b>, <i> and <u> in bodies; asked once per owner.
bool DesktopNotificationShell::BodyMarkup() {
  if (!bodyMarkup_) {
    const QDBusMessage reply =
        bus_.call(ServiceCall("GetCapabilities"), QDBus::Block, CALL_TIMEOUT_MS);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    bodyMarkup_ = reply.arguments().constFirst().toStringList().contains("body-markup");
  }
  return *bodyMarkup_;
}

void DesktopNotificationShell::OnActionInvoked(uint id, const QString& action) {
  CommandSink* sink = nullptr;
  int entryId = 0;
  int notificationId = 0;
  {
    std::lock_guard lock(mutex_);
    if (!bubble_) return;
    const auto pressed = std::find_if(shown_.begin(), shown_.end(), [&](const auto& entry) {
      return entry.second.serverId == id && entry.second.action == action;
    });
    if (pressed == shown_.end()) return;
    sink = bubble_->sink;
    entryId = pressed->first;
    notificationId = bubble_->notificationId;
  }
  if (sink != nullptr) sink->PostCommand(entryId, notificationId);
}

void DesktopNotificationShell::OnNotificationClosed(uint id, uint /*reason*/) {
  std::lock_guard lock(mutex_);
  const auto closed = std::find_if(shown_.begin(), shown_.end(),
                                   [&](const auto& entry) { return entry.second.serverId == id; });
  if (closed == shown_.end()) return;
  shown_.erase(closed);
  lost_ = true;
}

void DesktopNotificationShell::OnOwnerChanged(const QString& /*service*/,
                                              const QString& /*oldOwner*/,
                                              const QString& newOwner) {
  {
    std::lock_guard lock(mutex_);
    bodyMarkup_.reset();
    shown_.clear();
    if (bubble_) lost_ = true;
  }
  emit ServiceOwnerChanged(!newOwner.isEmpty());
}

}  // namespace tovrik
