#pragma once

#include <QRect>
#include <QString>
#include <memory>
#include <string>

#include "app/core/channel_message.h"
#include "platform/time/event.h"

namespace tovrik {

class HidingNotice;
class InstanceRequests;
class MainDialog;
class NotificationShell;
class PostedNotificationShell;
class MemoryRegistry;
class SingleInstance;
class StartAtLogin;
class TerminationSignals;
class TrayPresence;

// The application: decides the device class, opens the store, shows the main
// window, starts the GPS worker on the chosen port, keeps the settings and
// ends everything on "Выход", SIGTERM, SIGINT or SIGHUP.
class ReminderApp {
 public:
  struct Options {
    std::string storePath;           // empty: chosen as usual
    QString instanceName = "org.quorl.Tovrik";
    bool startWorker = true;         // tests drive the listener themselves
    QString geoLink;                 // a geo: link to open as a new place
    bool background = false;         // the window stays hidden until asked for
    bool firstStartChoices = true;   // false for the demo, whose settings are thrown away
  };

  explicit ReminderApp(Options options);
  ~ReminderApp();

  // Start-up: false when another instance runs (it was asked to show itself)
  // or the program cannot start; ExitCode() then tells which.
  bool InitInstance();
  // Runs the event loop until exit; the process's exit code.
  int Run();
  // After a start-up that returned false: 0 when the running instance was
  // shown or took the link, else non-zero (the reason is on standard error).
  int ExitCode() const { return exitCode_; }

  MainDialog& Main() { return *mainDialog_; }
  // The settings command: runs the settings dialog and applies its result.
  int OnSettings();
  // Stops the worker and waits for it; the main dialog may then go.
  void ExitInstance();

 private:
  void ShowMainWindow();
  void PlaceMainWindow();
  void SaveWindowPlace();
  void ToggleMainWindow();
  void TellStoreProblem();
  bool ClaimInstance();
  ChannelReply OnRequest(const std::string& body);
  void Terminate();

  Options options_;
  Event stopEvent_{EventReset::Manual};
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<MemoryRegistry> registry_;
  std::unique_ptr<NotificationShell> desktopShell_;
  std::unique_ptr<PostedNotificationShell> shell_;
  std::unique_ptr<MainDialog> mainDialog_;
  std::unique_ptr<HidingNotice> hidingNotice_;
  std::unique_ptr<StartAtLogin> startAtLogin_;
  std::unique_ptr<InstanceRequests> requests_;
  std::unique_ptr<TerminationSignals> signals_;
  std::unique_ptr<TrayPresence> tray_;
  QRect keptPlace_;  // the main window's place as the settings file has it
  bool workerStarted_ = false;
  bool terminating_ = false;
  int exitCode_ = 1;
};

}  // namespace tovrik
