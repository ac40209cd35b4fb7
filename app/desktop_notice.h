#pragma once

#include <QDBusConnection>
#include <QString>

namespace tovrik {

// Tells the user something once, as a desktop notification without buttons,
// sent without waiting for the service: a notice is worth no stall of the
// window, and where no service runs it is lost.
void SendDesktopNotice(const QDBusConnection& bus, const QString& summary, const QString& body);

}  // namespace tovrik
