/*
 * Keeps the stored start-at-login setting in step with what really starts the program: an
 * autostart entry, or the background portal inside a sandbox. Outside a sandbox the entry is
 * changed first and the setting stored after it; inside, the setting waits for the portal's
 * answer. Failures are told to the user through tell_.
 */
#include "app/start_at_login.h"

#include <QFileInfo>

#include "app/application_settings.h"
#include "app/background_portal.h"
#include "app/desktop_notice.h"
#include "app/logging.h"

namespace tovrik {

StartAtLogin::StartAtLogin(QDBusConnection bus, std::function<void(const QString&)> tell,
                           Options options)
    : bus_(std::move(bus)), tell_(std::move(tell)), options_(std::move(options)) {}

StartAtLogin::StartAtLogin(QDBusConnection bus, std::function<void(const QString&)> tell)
    : StartAtLogin(std::move(bus), std::move(tell), Options{}) {}

StartAtLogin::~StartAtLogin() = default;

bool StartAtLogin::IsOn() const { return ReadStartAtLogin().value_or(false); }

void StartAtLogin::Choose(bool on) {
  if (on == IsOn()) return;
  if (InSandbox()) {
    AskPortal(on, [] {});
  } else if (on ? WriteEntry() : RemoveEntry()) {
    Store(on);
  }
}

void StartAtLogin::TurnOnAtFirstStart() {
  // A stored "off" counts as a choice too, so this goes on only while nothing has been stored.
  if (ReadStartAtLogin().has_value()) return;
  if (InSandbox()) {
    AskPortal(true, [this] { SayTurnedOn(); });
    return;
  }
  // An entry of the user's own starts Tovrik already, as the user wants it.
  const bool started = options_.entry.Check() == AutostartEntry::State::EditedByHand || WriteEntry();
  // A failed write is stored as off, which also keeps later starts from trying again.
  Store(started);
  if (started) SayTurnedOn();
}

bool StartAtLogin::InSandbox() const { return QFileInfo::exists(options_.flatpakInfo); }

bool StartAtLogin::WriteEntry() {
  if (options_.entry.Write()) return true;
  tell_(Translated(NOT_WRITTEN_TEXT).arg(options_.entry.Path(), options_.entry.Problem()));
  return false;
}

// An entry edited by hand is the user's: it stays, and the setting goes off.
bool StartAtLogin::RemoveEntry() {
  const AutostartEntry::State state = options_.entry.Check();
  if (state == AutostartEntry::State::Missing) return true;
  if (state == AutostartEntry::State::EditedByHand) {
    tell_(Translated(LEFT_AS_EDITED_TEXT).arg(options_.entry.Path()));
    // True although the file stays, so that Choose still stores the setting as off.
    return true;
  }
  if (options_.entry.Remove()) return true;
  tell_(Translated(NOT_REMOVED_TEXT).arg(options_.entry.Path(), options_.entry.Problem()));
  return false;
}

// The setting follows the portal's answer; a refusal keeps it as it was.
void StartAtLogin::AskPortal(bool on, std::function<void()> done) {
  // Made at the first request and kept as a member, because the answer comes through a callback.
  if (!portal_) portal_ = std::make_unique<BackgroundPortal>(bus_);
  portal_->Request(on, AutostartCommand(), Translated(PORTAL_REASON),
                   [this, on, done = std::move(done)](bool agreed) {
                     if (agreed) {
                       Store(on);
                       done();
                     } else if (on) {
                       Store(false);
                       tell_(Translated(REFUSED_TEXT));
                     }
                   });
}

void StartAtLogin::Store(bool on) {
  if (!WriteStartAtLogin(on)) qCWarning(lcApp) << "the start-at-login setting was not kept";
}

void StartAtLogin::SayTurnedOn() {
  SendDesktopNotice(bus_, Translated(TURNED_ON_SUMMARY), Translated(TURNED_ON_BODY));
}

}  // namespace tovrik
