#pragma once

#include <QDBusConnection>
#include <QString>
#include <functional>
#include <memory>

#include "app/autostart_entry.h"
#include "res/translated.h"

namespace tovrik {

class BackgroundPortal;

// The setting "Запускать при входе": whether Tovrik starts, in the background,
// when the user logs in. Kept as StartAtLogin in the settings file and carried
// out by the XDG Autostart entry, or inside a Flatpak sandbox, where that
// folder is the sandbox's own, by the Background portal. An entry the user
// edited by hand is left alone until the user turns the setting on again.
class StartAtLogin {
 public:
  static constexpr const char* FLATPAK_INFO = "/.flatpak-info";
  static constexpr const char* PORTAL_REASON =
      QT_TRANSLATE_NOOP("Tovrik", "Tovrik напоминает о задачах, только пока он запущен.");
  static constexpr const char* REFUSED_TEXT =
      QT_TRANSLATE_NOOP("Tovrik", "Система не разрешила запускать Tovrik при входе.");
  static constexpr const char* NOT_WRITTEN_TEXT =
      QT_TRANSLATE_NOOP("Tovrik", "Не удалось записать файл автозапуска %1: %2");
  static constexpr const char* NOT_REMOVED_TEXT =
      QT_TRANSLATE_NOOP("Tovrik", "Не удалось удалить файл автозапуска %1: %2");
  static constexpr const char* LEFT_AS_EDITED_TEXT = QT_TRANSLATE_NOOP(
      "Tovrik", "Файл автозапуска %1 изменён вручную, и Tovrik оставил его как есть.");
  static constexpr const char* TURNED_ON_SUMMARY =
      QT_TRANSLATE_NOOP("Tovrik", "Tovrik будет запускаться при входе");
  static constexpr const char* TURNED_ON_BODY = QT_TRANSLATE_NOOP(
      "Tovrik",
      "Чтобы напоминания приходили, Tovrik запускается в фоне при каждом входе. Выключить это "
      "можно в настройках.");

  struct Options {
    AutostartEntry entry;                  // the entry outside a sandbox
    QString flatpakInfo = FLATPAK_INFO;    // present only inside a Flatpak sandbox
  };

  // `tell` shows the user why the setting stays off or an entry could not be
  // changed; `bus` reaches the portal and the notification service.
  StartAtLogin(QDBusConnection bus, std::function<void(const QString&)> tell, Options options);
  // The user's entry, and the sandbox as this process sees it.
  StartAtLogin(QDBusConnection bus, std::function<void(const QString&)> tell);
  ~StartAtLogin();

  // The setting as stored; off while never chosen.
  bool IsOn() const;
  // The user's choice in the settings dialog. Turning it on writes the entry,
  // over one edited by hand too; turning it off removes an entry of ours and
  // tells the user that one edited by hand stays.
  // Inside a sandbox the setting changes when the portal agrees.
  void Choose(bool on);
  // A handset's first start: turns the setting on, keeping an entry edited by
  // hand, and says so once in a notification. Later starts change nothing.
  void TurnOnAtFirstStart();

 private:
  bool InSandbox() const;
  bool WriteEntry();
  bool RemoveEntry();
  void AskPortal(bool on, std::function<void()> done);
  void Store(bool on);
  void SayTurnedOn();

  QDBusConnection bus_;
  std::function<void(const QString&)> tell_;
  Options options_;
  std::unique_ptr<BackgroundPortal> portal_;
};

}  // namespace tovrik
