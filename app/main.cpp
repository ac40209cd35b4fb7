// tovrik: the location-based reminder.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/demo_session.h"
#include "app/logging.h"
#include "app/reminder_app.h"
#include "app/termination_signals.h"
#include "res/language.h"
#include "res/string_table.h"

namespace {

constexpr const char* DEMO_OPTION = "demo";
constexpr const char* DESCRIPTION_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Reminds you of your tasks when you come near their places.");
constexpr const char* STORE_OPTION_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Keep places and tasks in FILE.");
constexpr const char* STORE_VALUE_NAME = QT_TRANSLATE_NOOP("Tovrik", "FILE");
constexpr const char* DEMO_OPTION_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Run on sample places and tasks along a recorded drive.");
constexpr const char* DEMO_WITH_STORE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "The demo keeps its own store; leave out --store.");

// The demo points the settings, data and state folders into its sandbox, so
// it must start before Qt first looks at them.
bool AsksForDemo(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--demo") == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  tovrik::TerminationSignals::Install();
  std::optional<tovrik::DemoSession> demo;
  if (AsksForDemo(argc, argv)) {
    try {
      demo.emplace();
    } catch (const tovrik::DemoError& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
  }
  QApplication application(argc, argv);
  tovrik::EngineLog engineLog;
  QApplication::setApplicationName("Tovrik");
  QApplication::setOrganizationName("Quorl");
  QApplication::setApplicationVersion("0.1");
  QApplication::setDesktopFileName("org.quorl.Tovrik");
  QApplication::setQuitOnLastWindowClosed(false);
  tovrik::InstallLanguage(tovrik::SystemLanguage());
  using tovrik::Translated;

  QCommandLineParser parser;
  parser.setApplicationDescription(Translated(DESCRIPTION_TEXT));
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption storeOption("store", Translated(STORE_OPTION_TEXT),
                                 Translated(STORE_VALUE_NAME));
  QCommandLineOption demoOption(DEMO_OPTION, Translated(DEMO_OPTION_TEXT));
  parser.addOption(storeOption);
  parser.addOption(demoOption);
  parser.process(application);
  if (demo && parser.isSet(storeOption)) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(Translated(DEMO_WITH_STORE_TEXT)));
    return 2;
  }

  tovrik::ReminderApp::Options options;
  options.storePath = parser.value(storeOption).toStdString();
  // The demo runs beside the user's own Tovrik, not instead of it.
  if (demo) options.instanceName += ".demo";
  int result = 0;
  {
    tovrik::ReminderApp app(options);
    result = app.InitInstance() ? app.Run() : app.ExitCode();
  }
  qCInfo(lcApp) << "ended with exit code" << result;
  return result;
}
