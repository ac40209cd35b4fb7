// tovrik: the location-based reminder.

#include <QApplication>
#include <cstdio>
#include <optional>

#include "app/command_line.h"
#include "app/demo_session.h"
#include "app/logging.h"
#include "app/reminder_app.h"
#include "app/termination_signals.h"
#include "res/language.h"

int main(int argc, char** argv) {
  tovrik::NameApplication();
  const tovrik::CommandLine commandLine = tovrik::ReadCommandLine(argc, argv);
  if (commandLine.endWith) return *commandLine.endWith;
  tovrik::TerminationSignals::Install();
  // The demo points the settings, data and state folders into its sandbox, so
  // it must start before Qt first looks at them.
  std::optional<tovrik::DemoSession> demo;
  if (commandLine.demo) {
    try {
      demo.emplace();
    } catch (const tovrik::DemoError& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
  }
  QApplication application(argc, argv);
  tovrik::EngineLog engineLog;
  QApplication::setDesktopFileName("org.quorl.Tovrik");
  QApplication::setQuitOnLastWindowClosed(false);
  tovrik::InstallLanguage(tovrik::SystemLanguage());

  tovrik::ReminderApp::Options options;
  options.storePath = commandLine.storePath;
  options.geoLink = QString::fromStdString(commandLine.geoLink);
  options.background = commandLine.background;
  // The demo runs beside the user's own Tovrik, not instead of it, and its
  // settings go with its sandbox: no first start is the user's there.
  if (demo) {
    options.instanceName += ".demo";
    options.firstStartChoices = false;
  }
  int result = 0;
  {
    tovrik::ReminderApp app(options);
    result = app.InitInstance() ? app.Run() : app.ExitCode();
  }
  qCInfo(lcApp) << "ended with exit code" << result;
  return result;
}
