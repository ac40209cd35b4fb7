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
#include "domain/geo_link.h"

namespace {

constexpr const char* DEMO_OPTION = "demo";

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

  QCommandLineParser parser;
  parser.setApplicationDescription("Reminds you of your tasks when you come near their places.");
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption storeOption("store", "Keep places and tasks in FILE.", "FILE");
  QCommandLineOption demoOption(DEMO_OPTION,
                                "Run on sample places and tasks along a recorded drive.");
  parser.addOption(storeOption);
  parser.addOption(demoOption);
  parser.addPositionalArgument("link", "A geo: link to keep as a new place (the desktop passes it).",
                               "[geo:LAT,LON...]");
  parser.process(application);
  if (demo && parser.isSet(storeOption)) {
    std::fprintf(stderr, "The demo keeps its own store; leave out --store.\n");
    return 2;
  }
  const QStringList links = parser.positionalArguments();
  if (links.size() > 1 || (links.size() == 1 && !tovrik::LooksLikeGeoLink(links.front().toStdString()))) {
    std::fprintf(stderr, "Tovrik takes one geo: link at most, such as geo:55.7558,37.6173.\n");
    return 2;
  }

  tovrik::ReminderApp::Options options;
  options.storePath = parser.value(storeOption).toStdString();
  if (!links.isEmpty()) options.geoLink = links.front();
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
