/*
 * Turns the program's arguments into a CommandLine and answers help, version and mistakes itself.
 * ReadCommandLine parses under a short-lived core application, copies the options into the result
 * and then checks for the reasons to stop. It does not exit: the caller must look at endWith,
 * which is 0 after help or version, 2 after a mistake, and unset when the program should go on.
 * NameApplication has to run first, since the version line prints the names it sets.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "app/build_tree.h"
#include "domain/geo_link.h"
#include "platform/location/settings_file.h"
#include "res/language.h"
#include "res/string_table.h"
#include "store/store_path.h"

namespace tovrik {
namespace {

// What --help says beside the options: %1 the settings file, %2 the store.
constexpr const char* HELP_TEXT = QT_TRANSLATE_NOOP(
    "Tovrik",
    "Reminds you of your tasks when you come near their places.\n"
    "\n"
    "Settings: %1\n"
    "  Com (the GPS source) and Units; [Ports] maps a port to another device.\n"
    "Places and tasks: %2\n"
    "\n"
    "GPS sources (the Com setting):\n"
    "  COM0 to COM9   a serial NMEA receiver, 4800 baud; /dev/ttyUSB0 to 9\n"
    "                 unless [Ports] names another device\n"
    "  GPD0           the system's location service: gpsd, else GeoClue2\n"
    "\n"
    "Environment:\n"
    "  TOVRIK_STORE             the store file, as --store\n"
    "  TOVRIK_PLATFORM_TYPE     Smartphone for the phone layouts, PocketPC for the others\n"
    "  TOVRIK_LOCATION_SERVICE  gpsd or geoclue: GPD0 uses that service only\n"
    "  TOVRIK_GPSD_HOST, TOVRIK_GPSD_PORT  where gpsd listens (localhost, 2947)\n"
    "  XDG_CONFIG_HOME, XDG_DATA_HOME  the folders of the settings and the store\n"
    "  XDG_RUNTIME_DIR          the folder of the socket that keeps one Tovrik per user\n"
    "  QT_LOGGING_RULES         \"tovrik.*.debug=true\" logs everything");
// These constants hold source texts that QT_TRANSLATE_NOOP only marks for translation. Translated
// looks them up at the point of use, as no language is installed yet when constants are
// initialised.
constexpr const char* STORE_OPTION_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Keep places and tasks in FILE.");
constexpr const char* STORE_VALUE_NAME = QT_TRANSLATE_NOOP("Tovrik", "FILE");
constexpr const char* DEMO_OPTION_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Run on sample places and tasks along a recorded drive.");
constexpr const char* BACKGROUND_OPTION_TEXT = QT_TRANSLATE_NOOP(
    "Tovrik",
    "Start without the window (as at login); starting Tovrik again or its tray icon shows it.");
constexpr const char* LINK_ARGUMENT_TEXT = QT_TRANSLATE_NOOP(
    "Tovrik", "A geo: link to keep as a new place (the desktop passes it).");
constexpr const char* LINK_ARGUMENT_NAME = QT_TRANSLATE_NOOP("Tovrik", "link");
// Shown in the usage line as it is in every language, because it is what the user types.
constexpr const char* LINK_SYNTAX = "[geo:LAT,LON...]";
constexpr const char* ONE_LINK_TEXT = QT_TRANSLATE_NOOP(
    "Tovrik", "Tovrik takes one geo: link at most, such as geo:55.7558,37.6173.");
constexpr const char* DEMO_WITH_STORE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "The demo keeps its own store; leave out --store.");

// Converts to the encoding of the user's locale, and adds a newline only where the text does not
// end with one.
void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  if (!text.endsWith('\n')) std::fputc('\n', stream);
}

QString HelpDescription(const std::string& storeOption) {
  // The --store value takes part in the choice, so that help given with --store names the path
  // chosen with that option.
  std::string store = ChooseStorePath(ProcessStorePathSources(storeOption, BuildTreeDirectory()));
  // Both paths go in with one arg call: with two calls in a row, a "%2" inside the first path
  // would be taken for the second placeholder.
  return Translated(HELP_TEXT).arg(QString::fromStdString(SettingsFilePath().string()),
                                QString::fromStdString(store));
}

}  // namespace

void NameApplication() {
  QCoreApplication::setApplicationName("Tovrik");
  QCoreApplication::setOrganizationName("Quorl");
  QCoreApplication::setApplicationVersion(TOVRIK_VERSION);
}

CommandLine ReadCommandLine(int argc, char** argv) {
  // A core application reads the arguments as Qt does, and needs no display.
  QCoreApplication core(argc, argv);
  // Must come before the first Translated call below, or the option texts would be looked up with
  // no language installed.
  InstallLanguage(SystemLanguage());
  QCommandLineParser parser;
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption store("store", Translated(STORE_OPTION_TEXT), Translated(STORE_VALUE_NAME));
  const QCommandLineOption demo("demo", Translated(DEMO_OPTION_TEXT));
  const QCommandLineOption background("background", Translated(BACKGROUND_OPTION_TEXT));
  parser.addOption(store);
  parser.addOption(demo);
  parser.addOption(background);
  parser.addPositionalArgument(Translated(LINK_ARGUMENT_NAME), Translated(LINK_ARGUMENT_TEXT),
                               LINK_SYNTAX);
  CommandLine line;
  // Unlike process(), parse() neither prints nor exits, which is why help, version and errors are
  // handled by hand below.
  if (!parser.parse(QCoreApplication::arguments())) {
    Print(stderr, parser.errorText());
    line.endWith = 2;
    // Returns with the other fields at their defaults, as the option values mean nothing after a
    // failed parse.
    return line;
  }
  line.storePath = parser.value(store).toStdString();
  line.demo = parser.isSet(demo);
  line.background = parser.isSet(background);
  const QStringList links = parser.positionalArguments();
  // The first link is kept before it is checked; a bad one still ends up in geoLink, with endWith
  // set to 2.
  if (!links.isEmpty()) line.geoLink = links.front().toStdString();
  // Help is tested first and version next, so either is answered even beside a wrong link or a
  // clash of options. The help-all option is one that addHelpOption adds by itself.
  if (parser.isSet(help) || parser.isSet("help-all")) {
    // The description must be set before helpText() is called, which builds the text from it.
    parser.setApplicationDescription(HelpDescription(line.storePath));
    Print(stdout, parser.helpText());
    line.endWith = 0;
  } else if (parser.isSet(version)) {
    Print(stdout, QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion());
    line.endWith = 0;
  } else if (links.size() > 1 || (links.size() == 1 && !LooksLikeGeoLink(line.geoLink))) {
    Print(stderr, Translated(ONE_LINK_TEXT));
    line.endWith = 2;
  } else if (line.demo && !line.storePath.empty()) {
    Print(stderr, Translated(DEMO_WITH_STORE_TEXT));
    line.endWith = 2;
  }
  return line;
}

}  // namespace tovrik
