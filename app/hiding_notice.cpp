#include "app/hiding_notice.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>
#include <utility>

#include "app/desktop_notification_shell.h"

namespace tovrik {

HidingNotice::HidingNotice(QDBusConnection bus, std::function<bool()> trayShown)
    : bus_(std::move(bus)), trayShown_(std::move(trayShown)) {}

void HidingNotice::WindowClosed() {
  if (told_ || trayShown_()) return;
  told_ = true;
  using Shell = DesktopNotificationShell;
  QDBusMessage notify =
      QDBusMessage::createMethodCall(Shell::SERVICE, Shell::PATH, Shell::INTERFACE, "Notify");
  const QVariantMap hints{{"urgency", QVariant::fromValue<uchar>(Shell::URGENCY_NORMAL)},
                          {"desktop-entry", QString(Shell::APPLICATION_ID)}};
  const int defaultTimeout = -1;
  notify << QString("Tovrik") << uint(0) << QString(Shell::APPLICATION_ID) << Translated(SUMMARY)
         << Translated(BODY) << QStringList() << hints << defaultTimeout;
  // No answer is awaited: the notice is worth no stall of the window.
  bus_.send(notify);
}

}  // namespace tovrik
