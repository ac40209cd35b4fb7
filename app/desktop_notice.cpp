/*
 * Builds one Notify call from the shell's constants and queues it on the bus; neither the reply
 * nor the server's id is kept.
 */
#include "app/desktop_notice.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "app/desktop_notification_shell.h"

namespace tovrik {

void SendDesktopNotice(const QDBusConnection& bus, const QString& summary, const QString& body) {
  using Shell = DesktopNotificationShell;
  QDBusMessage notify =
      QDBusMessage::createMethodCall(Shell::SERVICE, Shell::PATH, Shell::INTERFACE, "Notify");
  // The server expects urgency as a byte, hence uchar rather than int.
  const QVariantMap hints{{"urgency", QVariant::fromValue<uchar>(Shell::URGENCY_NORMAL)},
                          {"desktop-entry", QString(Shell::APPLICATION_ID)}};
  const int defaultTimeout = -1;
  // Id 0 replaces nothing, so each notice is a new notification.
  notify << QString("Tovrik") << uint(0) << QString(Shell::APPLICATION_ID) << summary << body
         << QStringList() << hints << defaultTimeout;
  bus.send(notify);
}

}  // namespace tovrik
