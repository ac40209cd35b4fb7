#include "app/reminder_app.h"

#include <QApplication>
#include <QDBusConnection>
#include <QScreen>
#include <cstdio>

#include "app/application_settings.h"
#include "app/build_tree.h"
#include "app/hiding_notice.h"
#include "app/instance_requests.h"
#include "app/logging.h"
#include "app/main_dialog.h"
#include "app/posted_notification_shell.h"
#include "app/reminder_presenter.h"
#include "app/single_instance.h"
#include "app/start_at_login.h"
#include "app/termination_signals.h"
#include "app/tray_presence.h"
#include "domain/display_units.h"
#include "domain/unit_conversion.h"
#include "gps/gps_worker.h"
#include "platform/power/platform_type.h"
#include "platform/shell/memory_registry.h"
#include "res/string_table.h"
#include "store/store_path.h"
#include "ui/device_class.h"
#include "ui/message_box.h"
#include "ui/settings_dlg.h"

namespace tovrik {
namespace {

constexpr const char* STARTING_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Tovrik ещё запускается: повторите чуть позже");
// The store's path and what went wrong.
constexpr const char* STORE_PROBLEM_TEXT = QT_TRANSLATE_NOOP(
    "Tovrik",
    "Tovrik cannot use its data file\n%1\n\n%2\n\nPlaces and tasks you add now will not be "
    "kept.");
constexpr const char* SETTINGS_NOT_SAVED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "The settings could not be saved.");

// Whether some of `place` lies on a screen connected now.
bool IsOnAScreen(const QRect& place) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().intersects(place)) return true;
  }
  return false;
}

}  // namespace

ReminderApp::ReminderApp(Options options) : options_(std::move(options)) {}

// Exit has joined the worker; the window goes before the shell it notifies
// through, and the shell's last step (removing every reminder) runs now, as
// the event loop is over.
ReminderApp::~ReminderApp() {
  ExitInstance();
  tray_.reset();
  requests_.reset();
  startAtLogin_.reset();  // its answers may tell the user over the window
  mainDialog_.reset();
  if (shell_) shell_->Flush();
}

bool ReminderApp::InitInstance() {
  // First, so that a signal ends a modal box of the start-up as it ends the loop.
  signals_ = std::make_unique<TerminationSignals>([this] { Terminate(); });
  if (!ClaimInstance()) return false;
  isSmartphone = QString::fromStdString(PlatformTypeText())
                     .compare(HANDSET_PLATFORM_TYPE, Qt::CaseInsensitive) == 0;
  SetDisplayUnits(UnitSystemFromSetting(ReadUnitsSetting()));
  registry_ = std::make_unique<MemoryRegistry>();
  desktopShell_ = std::make_unique<ReminderPresenter>(QDBusConnection::sessionBus());
  shell_ = std::make_unique<PostedNotificationShell>(*desktopShell_, qApp);
  std::string storePath = StorePath(options_.storePath, BuildTreeDirectory());
  mainDialog_ = std::make_unique<MainDialog>(storePath, *shell_, *registry_);
  mainDialog_->onSettings = [this] { OnSettings(); };
  mainDialog_->onExit = [] { QCoreApplication::exit(0); };
  hidingNotice_ = std::make_unique<HidingNotice>(QDBusConnection::sessionBus(),
                                                 [this] { return tray_ && tray_->Shown(); });
  mainDialog_->onClosed = [this] { hidingNotice_->WindowClosed(); };
  if (!mainDialog_->Create()) return false;
  requests_ = std::make_unique<InstanceRequests>(*mainDialog_, storePath, [this] { ShowMainWindow(); });
  mainDialog_->setWindowTitle(Text(IDS_APPLICATION_TITLE));
  if (!isSmartphone) PlaceMainWindow();
  if (!options_.background) {
    mainDialog_->ShowForDevice();
    keptPlace_ = mainDialog_->geometry();
  }
  if (!mainDialog_->GetStore().IsOpen()) TellStoreProblem();
  tray_ = std::make_unique<TrayPresence>(QDBusConnection::sessionBus(), [this] { ToggleMainWindow(); },
                                         [this] { mainDialog_->SendCommand(ID_EXIT); });
  startAtLogin_ = std::make_unique<StartAtLogin>(
      QDBusConnection::sessionBus(),
      [this](const QString& text) { ShowMessage(mainDialog_.get(), text, MessageIcon::Exclamation); });
  if (isSmartphone && options_.firstStartChoices) startAtLogin_->TurnOnAtFirstStart();
  if (options_.startWorker) {
    ConfigureGpsWorker(ReadPortSetting(PORT_DEFAULT_AT_START).toStdString(), *mainDialog_,
                       stopEvent_);
    StartGpsWorker();
    workerStarted_ = true;
  }
  if (!options_.geoLink.isEmpty()) requests_->OpenGeoLink(options_.geoLink);
  return true;
}

// A desktop's window opens where the user left it, at least large enough for
// a few rows; one left on a screen that is gone keeps only its size.
void ReminderApp::PlaceMainWindow() {
  mainDialog_->GrowToShowRows(MainDialog::DESKTOP_START_ROWS);
  if (std::optional<QRect> place = ReadWindowPlace()) {
    if (IsOnAScreen(*place)) {
      mainDialog_->setGeometry(*place);
    } else {
      mainDialog_->resize(place->size());
    }
  }
  mainDialog_->onHidden = [this] { SaveWindowPlace(); };
}

// Kept when the window is hidden (closed, minimised, or at "Выход") and the
// user moved or resized it; the file is not written for a window left alone. A
// maximised window keeps the place it had before.
void ReminderApp::SaveWindowPlace() {
  const QRect place = mainDialog_->geometry();
  if (place == keptPlace_ || (mainDialog_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized |
                                                            Qt::WindowFullScreen)) != 0) {
    return;
  }
  if (WriteWindowPlace(place)) {
    keptPlace_ = place;
  } else {
    qCWarning(lcApp) << "the window's place was not kept";
  }
}

void ReminderApp::TellStoreProblem() {
  const Store& store = mainDialog_->GetStore();
  ShowMessage(mainDialog_.get(),
              Translated(STORE_PROBLEM_TEXT)
                  .arg(QString::fromStdString(StorePath(options_.storePath, BuildTreeDirectory())),
                       QString::fromStdString(store.Problem())),
              MessageIcon::Exclamation);
}

// A link goes to the running instance in place of the show request; what
// it refuses is said here too, for a start from a terminal.
bool ReminderApp::ClaimInstance() {
  instance_ = std::make_unique<SingleInstance>(options_.instanceName);
  const std::string body = options_.geoLink.isEmpty() ? std::string() : GeoLinkRequest(options_.geoLink);
  switch (instance_->Claim([this] { ShowMainWindow(); },
                           [this](const std::string& request) { return OnRequest(request); }, body)) {
    case InstanceClaim::Outcome::First: return true;
    case InstanceClaim::Outcome::OtherShown: break;
    case InstanceClaim::Outcome::Failed:
      qCWarning(lcApp).noquote() << instance_->Problem();
      return false;
  }
  exitCode_ = 0;
  if (!body.empty() && !instance_->Reply().ok) {
    std::fprintf(stderr, "%s\n", instance_->Reply().text.c_str());
    exitCode_ = 1;
  }
  return false;
}

// Requests that come while the start-up is still under way wait for none of it.
ChannelReply ReminderApp::OnRequest(const std::string& body) {
  if (!requests_) return {false, Translated(STARTING_TEXT).toStdString()};
  return requests_->Handle(body);
}

// Exit ends every running event loop, a modal box's too; one that has not
// started yet is told by terminating_.
void ReminderApp::Terminate() {
  terminating_ = true;
  if (mainDialog_) {
    mainDialog_->SendCommand(ID_EXIT);
  } else {
    QCoreApplication::exit(0);
  }
}

int ReminderApp::Run() {
  if (terminating_) return 0;
  qCInfo(lcApp) << "started";
  return QApplication::exec();
}

void ReminderApp::ShowMainWindow() {
  mainDialog_->ShowForDevice();
  // After a background start: where the window first opens is not the user's choice.
  if (keptPlace_.isNull()) keptPlace_ = mainDialog_->geometry();
  mainDialog_->raise();
  mainDialog_->activateWindow();
}

// The tray's click and command: the window comes back, or goes when shown.
void ReminderApp::ToggleMainWindow() {
  mainDialog_->isVisible() ? mainDialog_->hide() : ShowMainWindow();
}

int ReminderApp::OnSettings() {
  CSettingsDlg settings(mainDialog_.get());
  settings.port = ReadPortSetting("");
  settings.units = ReadUnitsSetting();
  settings.startAtLogin = startAtLogin_->IsOn();
  int result = settings.DoModal();
  if (result != IDOK) return result;
  if (!WriteSettings(settings.port, settings.units)) {
    ShowMessage(mainDialog_.get(), Translated(SETTINGS_NOT_SAVED_TEXT), MessageIcon::Exclamation);
  }
  startAtLogin_->Choose(settings.startAtLogin);
  SetDisplayUnits(UnitSystemFromSetting(settings.units));
  ConfigureGpsWorker(settings.port.toStdString(), *mainDialog_, stopEvent_);
  return result;
}

void ReminderApp::ExitInstance() {
  applicationExiting = true;
  stopEvent_.Set();
  if (workerStarted_) JoinGpsWorker();
  workerStarted_ = false;
}

}  // namespace tovrik
