#include "app/tray_presence.h"

#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <utility>

#include "res/resource_ids.h"
#include "res/string_table.h"
#include "res/translated.h"
#include "ui/picture.h"

namespace tovrik {
namespace {

// The tray menu's commands, in the words of the main menu.
constexpr const char* SHOW_HIDE_TEXT = QT_TRANSLATE_NOOP("Tovrik", "Показать или скрыть");
constexpr const char* EXIT_TEXT = QT_TRANSLATE_NOOP("Tovrik", "Выход");

// An XEmbed tray is a thing of X11 only.
bool OnX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

}  // namespace

TrayPresence::TrayPresence(QDBusConnection bus, std::function<void()> toggleWindow,
                           std::function<void()> exit)
    : toggleWindow_(std::move(toggleWindow)),
      exit_(std::move(exit)),
      item_(std::move(bus), Text(IDS_APPLICATION_TITLE), PictureIcon(IDI_APPLICATION_ICON),
            toggleWindow_, Entries()) {
  connect(&item_, &StatusNotifierItem::WatcherFound, this,
          [this](bool present) { UseXEmbed(!present && OnX11()); });
}

TrayPresence::~TrayPresence() = default;

bool TrayPresence::Shown() const {
  return item_.Shown() || (xembedIcon_ && QSystemTrayIcon::isSystemTrayAvailable());
}

std::vector<MenuEntry> TrayPresence::Entries() const {
  return {{Translated(SHOW_HIDE_TEXT), toggleWindow_}, {Translated(EXIT_TEXT), exit_}};
}

// Qt's icon waits for an XEmbed tray and docks in each one that starts. It is
// made only while no watcher runs, so Qt takes the XEmbed way, not its own
// item, which would miss a watcher that starts later.
void TrayPresence::UseXEmbed(bool use) {
  if (!use) {
    xembedIcon_.reset();
    xembedMenu_.reset();
    return;
  }
  if (xembedIcon_) return;
  xembedMenu_ = std::make_unique<QMenu>();
  for (const MenuEntry& entry : Entries()) {
    connect(xembedMenu_->addAction(entry.text), &QAction::triggered, this, entry.chosen);
  }
  xembedIcon_ = std::make_unique<QSystemTrayIcon>(PictureIcon(IDI_APPLICATION_ICON));
  xembedIcon_->setToolTip(Text(IDS_APPLICATION_TITLE));
  xembedIcon_->setContextMenu(xembedMenu_.get());
  connect(xembedIcon_.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) toggleWindow_();
          });
  xembedIcon_->show();
}

}  // namespace tovrik
