#pragma once

#include <QDBusConnection>
#include <functional>

#include "res/translated.h"

namespace tovrik {

// Tells the user, once per run, that closing the window left Tovrik running:
// where no tray shows its icon, nothing else would say so. A desktop
// notification, sent without waiting for the service.
class HidingNotice {
 public:
  static constexpr const char* SUMMARY =
    QT_TRANSLATE_NOOP("Tovrik", "Tovrik продолжает напоминать");
  static constexpr const char* BODY =
    QT_TRANSLATE_NOOP("Tovrik", "Окно закрыто, но напоминания о задачах будут приходить. Чтобы открыть окно, "
      "запустите Tovrik снова; чтобы завершить работу, выберите «Выход» в меню.");

  // `trayShown` says whether a tray shows Tovrik's icon now.
  HidingNotice(QDBusConnection bus, std::function<bool()> trayShown);

  // The main window was closed: tells the user unless a tray shows the way
  // back or this run told already.
  void WindowClosed();

 private:
  QDBusConnection bus_;
  std::function<bool()> trayShown_;
  bool told_ = false;
};

}  // namespace tovrik
