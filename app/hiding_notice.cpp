/*
 * Sends the notice at the first closing that finds no tray icon; closings with the icon shown do
 * not count.
 */
#include "app/hiding_notice.h"

#include <utility>

#include "app/desktop_notice.h"

namespace tovrik {

HidingNotice::HidingNotice(QDBusConnection bus, std::function<bool()> trayShown)
    : bus_(std::move(bus)), trayShown_(std::move(trayShown)) {}

void HidingNotice::WindowClosed() {
  if (told_ || trayShown_()) return;
  told_ = true;
  SendDesktopNotice(bus_, Translated(SUMMARY), Translated(BODY));
}

}  // namespace tovrik
