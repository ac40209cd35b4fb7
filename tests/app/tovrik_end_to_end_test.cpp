// The real tovrik program: a drive replayed through a pseudo-terminal past a
// place, the reminder on a notification server of the test's own, its button
// pressed there, and the task stored as done; its ends by signals, its single
// instance and its settings file.

#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include "domain/geodesy.h"
#include "store/store.h"
#include "tests/app/core/idle_client.h"
#include "tests/app/notification_test_server.h"
#include "tests/app/private_session_bus.h"
#include "tests/app/status_notifier_watcher_stand_in.h"
#include "tests/app/test_application.h"
#include "tests/support/another_user.h"
#include "tests/support/child_process.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_display.h"
#include "tests/support/xembed_tray.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::IdleClient;
using testing_support::NotificationTestServer;
using testing_support::PrivateSessionBus;
using testing_support::PseudoTerminal;
using testing_support::ScratchFolder;

constexpr double BAKERY_LATITUDE = 55.7500;
constexpr double BAKERY_LONGITUDE = 37.6000;
constexpr double SPEED_MPS = 10.0;        // 36 km/h, under the task's 50
constexpr double START_DISTANCE_M = 150;  // south of the bakery, driving north
constexpr double METRES_PER_DEGREE = 111194.93;

// An RMC sentence at `latitude` (north of the equator) and the bakery's longitude.
std::string Rmc(double latitude, double speedMps) {
  auto degreesMinutes = [](double degrees) {
    double whole = std::floor(degrees);
    return whole * 100 + (degrees - whole) * 60;
  };
  char body[160];
  std::snprintf(body, sizeof body, "GPRMC,120000.00,A,%.5f,N,%.5f,E,%.2f,0.0,161226,,,A",
                degreesMinutes(latitude), degreesMinutes(BAKERY_LONGITUDE), speedMps / 0.514444);
  unsigned checksum = 0;
  for (const char* c = body; *c != '\0'; ++c) checksum ^= static_cast<unsigned char>(*c);
  char line[200];
  std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, checksum);
  return line;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// Its standard output and error until it ends or stays silent for `silence`.
std::string OutputUntilEnd(ChildProcess& child, std::chrono::milliseconds silence) {
  std::string output;
  while (std::optional<std::string> line = child.ReadLine(silence)) output += *line + "\n";
  return output;
}

bool AwaitLine(ChildProcess& child, std::string_view text, std::chrono::milliseconds timeout) {
  while (std::optional<std::string> line = child.ReadLine(timeout)) {
    if (line->find(text) != std::string::npos) return true;
  }
  return false;
}

class TovrikEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedStore();
    WriteSettings();
    Sandbox("XDG_DATA_HOME");
    Sandbox("XDG_STATE_HOME");
    Sandbox("XDG_RUNTIME_DIR");
    setenv("TOVRIK_STORE", store_.c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", bus_.Address().toUtf8().constData(), 1);
    setenv("TOVRIK_PLATFORM_TYPE", "PocketPC", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_LOGGING_RULES", "tovrik.app.info=true", 1);
    SpeakOnly("LANGUAGE", "ru");  // the tests assert Russian texts unless they choose
  }

  // The language variables as a system with only `variable` set has them.
  static void SpeakOnly(const char* variable, const char* value) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    setenv(variable, value, 1);
  }

  // tovrik with its standard error on the pipe of its output, after `shell`
  // commands (such as a lower limit) have run.
  static ChildProcess StartLogged(const std::string& shell = "") {
    return ChildProcess({"/bin/sh", "-c", shell + "exec \"$0\" 2>&1", TOVRIK_PATH});
  }

  std::string SocketPath() const {
    return folder_.File("XDG_RUNTIME_DIR/org.quorl.Tovrik-" + std::to_string(geteuid()));
  }

  // Until the running instance listens, that is, is past the start of main.
  bool AwaitListening() {
    return WaitFor([&] { return IdleClient(SocketPath()).IsConnected(); }, 20s);
  }

  std::string SettingsFile() const { return folder_.File("XDG_CONFIG_HOME/Quorl/Tovrik.conf"); }

  void Sandbox(const char* variable) {
    std::string folder = folder_.File(variable);
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    setenv(variable, folder.c_str(), 1);
  }

  void SeedStore() {
    Store store(store_);
    Location bakery;
    bakery.name = "Булочная";
    bakery.latitude = BAKERY_LATITUDE;
    bakery.longitude = BAKERY_LONGITUDE;
    ASSERT_TRUE(store.Locations().Insert(bakery));
    Task bread;
    bread.text = "Купить хлеб";
    bread.locationKeys.Insert(bakery.key);
    ASSERT_TRUE(store.Tasks().Insert(bread));
  }

  void WriteSettings(int units = 0) {
    Sandbox("XDG_CONFIG_HOME");
    std::filesystem::create_directories(folder_.File("XDG_CONFIG_HOME/Quorl"));
    std::ofstream(SettingsFile()) << "[General]\nCom=COM0\nUnits=" << units
                                  << "\n\n[Ports]\nCOM0=" << receiver_.DevicePath() << "\n";
  }

  // Drives north past the bakery, a sentence every 100 ms while the program
  // has the receiver open, until `done` says so.
  void Drive(const std::function<bool()>& done) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      double north = -START_DISTANCE_M + SPEED_MPS * seconds;
      if (north > START_DISTANCE_M) return;
      if (receiver_.IsDeviceOpen()) {
        receiver_.Write(Rmc(BAKERY_LATITUDE + north / METRES_PER_DEGREE, SPEED_MPS));
      }
      std::this_thread::sleep_for(100ms);
    }
  }

  // Drives past the bakery until its reminder is on the server.
  std::optional<testing_support::ReceivedNotification> DriveToTheReminder() {
    std::optional<testing_support::ReceivedNotification> reminder;
    Drive([&] {
      reminder = server_.OpenWithAction("cmd:20000");
      return reminder.has_value();
    });
    return reminder;
  }

  QApplication& application_ = testing_support::TestApplication();  // before the bus
  ScratchFolder folder_;
  std::string store_ = folder_.File("gpsstore");
  PseudoTerminal receiver_;
  PrivateSessionBus bus_;
  NotificationTestServer server_{bus_.Address(), NotificationTestServer::MARKUP};
};

TEST_F(TovrikEndToEndTest, ArrivalRaisesANotificationWhoseButtonMarksTheTaskDone) {
  ASSERT_TRUE(server_.IsRunning());
  ChildProcess tovrik({TOVRIK_PATH});
  std::optional<testing_support::ReceivedNotification> reminder = DriveToTheReminder();
  ASSERT_TRUE(reminder) << "no reminder while driving past the bakery";
  EXPECT_EQ(reminder->summary, "Tovrik");
  EXPECT_TRUE(reminder->body.contains("Купить хлеб"));
  EXPECT_TRUE(reminder->actions.contains("Выполнить"));

  server_.Invoke(reminder->id, "cmd:20000");
  EXPECT_TRUE(WaitFor([&] { return Store(store_).Tasks().At(0).done; }, 5s))
      << "the button did not mark the task done in the file";
  EXPECT_TRUE(WaitFor([&] { return server_.Open().empty(); }, 5s)) << "the reminder stays";

  auto stopping = std::chrono::steady_clock::now();
  int status = tovrik.Stop(SIGTERM);
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, 1s) << "ends within a second";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(TovrikEndToEndTest, AnEnglishReminderInMilesGivesFeet) {
  SpeakOnly("LANG", "en_GB.UTF-8");
  WriteSettings(1);
  ChildProcess tovrik({TOVRIK_PATH});
  std::optional<testing_support::ReceivedNotification> reminder = DriveToTheReminder();
  ASSERT_TRUE(reminder) << "no reminder while driving past the bakery";
  EXPECT_TRUE(reminder->body.contains(" feet away - ")) << reminder->body.toStdString();
  EXPECT_TRUE(reminder->actions.contains("Done"));
  EXPECT_TRUE(ExitedWith(tovrik.Stop(SIGTERM), 0));
}

// The language comes from the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// that is set; Russian locales get Russian, every other English.
TEST_F(TovrikEndToEndTest, HelpSpeaksTheSystemsLanguage) {
  constexpr const char* RUSSIAN = "Напоминает о делах";
  constexpr const char* ENGLISH = "Reminds you of your tasks";
  struct Case {
    const char* variable;
    const char* value;
    const char* expected;
  };
  const Case cases[]{
      {"LANGUAGE", "ru", RUSSIAN},        {"LANGUAGE", "de:ru", RUSSIAN},
      {"LC_ALL", "ru_RU.UTF-8", RUSSIAN}, {"LC_MESSAGES", "ru_UA.UTF-8", RUSSIAN},
      {"LANG", "ru_RU.UTF-8", RUSSIAN},   {"LANG", "en_US.UTF-8", ENGLISH},
      {"LANG", "de_DE.UTF-8", ENGLISH},   {"LANG", "C.UTF-8", ENGLISH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
    SpeakOnly(c.variable, c.value);
    ChildProcess help({"/bin/sh", "-c", "exec \"$0\" --help 2>&1", TOVRIK_PATH});
    const std::string output = OutputUntilEnd(help, 10s);
    EXPECT_NE(output.find(c.expected), std::string::npos) << output;
    EXPECT_TRUE(ExitedWith(help.Stop(SIGTERM), 0));
  }
}

// A closed terminal (SIGHUP), a log-out (SIGTERM) and Ctrl+C (SIGINT) all end
// it as its exit command does: status 0 and no reminder left on the desktop.
TEST_F(TovrikEndToEndTest, TerminationSignalsWithdrawTheRemindersAndExitCleanly) {
  for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
    ChildProcess tovrik({TOVRIK_PATH});
    Drive([&] { return server_.OpenWithAction("cmd:20000").has_value(); });
    ASSERT_FALSE(server_.Open().empty()) << "no reminder while driving past the bakery";
    const int status = tovrik.Stop(signal);
    EXPECT_TRUE(ExitedWith(status, 0)) << strsignal(signal) << ": status " << status;
    EXPECT_TRUE(WaitFor([&] { return server_.Open().empty(); }, 5s))
        << strsignal(signal) << ": the reminder stays with a dead button";
  }
}

// The message box about an unusable store opens before the event loop runs.
TEST_F(TovrikEndToEndTest, ASignalEndsTheStartUpMessageBox) {
  for (int signal : {SIGTERM, SIGHUP}) {
    testing_support::WriteWholeFile(store_, "not a store, just text");
    ChildProcess tovrik({TOVRIK_PATH});
    ASSERT_TRUE(AwaitListening());
    const int status = tovrik.Stop(signal);
    EXPECT_TRUE(ExitedWith(status, 0)) << strsignal(signal) << ": status " << status;
  }
}

// Descriptors of its own are few: more idle connections than it has must not
// close its socket for good.
TEST_F(TovrikEndToEndTest, IdleConnectionsDoNotKeepALaterStartFromTheWindow) {
  constexpr int DESCRIPTOR_LIMIT = 128;
  ChildProcess first = StartLogged("ulimit -n " + std::to_string(DESCRIPTOR_LIMIT) + "; ");
  ASSERT_TRUE(AwaitListening());
  std::vector<std::unique_ptr<IdleClient>> idle;
  for (int i = 0; i < 4 * DESCRIPTOR_LIMIT; ++i) {
    idle.push_back(std::make_unique<IdleClient>(SocketPath()));
  }
  ChildProcess second({TOVRIK_PATH});
  EXPECT_TRUE(ExitedWith(second.Stop(0), 0)) << "the second start was not answered";
  EXPECT_TRUE(AwaitLine(first, "another start asked to show the window", 10s))
      << "the running instance never heard the second start";
}

// Without XDG_RUNTIME_DIR the lock and socket go to <temp>/runtime-<user>; a
// folder of that name made by another user could take the show request.
TEST_F(TovrikEndToEndTest, ARuntimeFolderOfAnotherUserIsRefusedWithAMessage) {
  if (!testing_support::CanHandToAnotherUser()) GTEST_SKIP() << testing_support::NOT_ROOT;
  unsetenv("XDG_RUNTIME_DIR");
  const std::string temp = folder_.File("tmp");
  std::filesystem::create_directory(temp);
  setenv("TMPDIR", temp.c_str(), 1);
  const std::string runtime = temp + "/runtime-" + getpwuid(geteuid())->pw_name;
  std::filesystem::create_directory(runtime);
  ASSERT_TRUE(testing_support::HandToAnotherUser(runtime));

  ChildProcess tovrik = StartLogged();
  const std::string output = OutputUntilEnd(tovrik, 10s);
  // in the suite's language, Russian
  EXPECT_NE(output.find("сокет в папке " + runtime + ": она принадлежит другому пользователю"),
            std::string::npos)
      << output;
  const int status = tovrik.Stop(SIGKILL);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
}

// The user's own file: comments, and a device path whose comma a settings
// framework would read as a list separator.
TEST_F(TovrikEndToEndTest, AStartAndExitLeaveTheSettingsFileByteForByte) {
  const std::string handWritten = "; receivers of the car\n[General]\nCom=COM1\n\n[Ports]\n"
                                  "# the USB one\nCOM1=/dev/serial/by-id/usb-a,b\n";
  testing_support::WriteWholeFile(SettingsFile(), handWritten);
  ChildProcess tovrik({TOVRIK_PATH});
  ASSERT_TRUE(AwaitListening());
  EXPECT_TRUE(ExitedWith(tovrik.Stop(SIGTERM), 0));
  EXPECT_EQ(testing_support::ReadWholeFile(SettingsFile()), handWritten);
}

// --- the store's path ---

// A FIFO where the store should be: the program says so at once (its log
// reaches standard error) instead of waiting in open() for a writer that
// never comes, with no window and no message.
TEST_F(TovrikEndToEndTest, AFifoAsTheStoreIsRefusedWithoutWaiting) {
  const std::string fifo = folder_.File("fifo-store");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  setenv("TOVRIK_STORE", fifo.c_str(), 1);
  ChildProcess tovrik = StartLogged();
  EXPECT_TRUE(AwaitLine(tovrik, "\"" + fifo + "\": is a named pipe (FIFO)", 10s))
      << "no message within 10 s";
  struct stat status{};
  ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced";
}

// --- the tray and hiding, on an X server of the test's own ---

// tovrik on the private X server `display`, started to the end (its log says
// so) and its window shown; nothing when it showed none.
std::optional<xcb_window_t> ShowOnX(testing_support::XDisplay& display,
                                    std::optional<ChildProcess>& tovrik) {
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("DISPLAY", display.Name().c_str(), 1);
  display.Drain();
  tovrik.emplace(std::vector<std::string>{"/bin/sh", "-c", "exec \"$0\" 2>&1", TOVRIK_PATH});
  if (!AwaitLine(*tovrik, "started", 20s)) return {};
  return display.WaitForMap(20s);
}

// A panel whose tray starts after Tovrik, or starts again, gets its icon.
TEST_F(TovrikEndToEndTest, TheIconDocksInATrayThatStartsLaterAndAgainAfterItsRestart) {
  testing_support::XDisplay display;
  std::optional<ChildProcess> tovrik;
  ASSERT_TRUE(ShowOnX(display, tovrik)) << "no window";
  for (int start = 1; start <= 2; ++start) {
    testing_support::XEmbedTray tray(display.Name());
    EXPECT_TRUE(tray.WaitForDock(10s)) << "no icon in the tray of start " << start;
  }
  EXPECT_TRUE(ExitedWith(tovrik->Stop(SIGTERM), 0));
}

// Without a session bus (a bare X session) no StatusNotifierItem can be: the
// icon still docks in an XEmbed tray.
TEST_F(TovrikEndToEndTest, WithoutASessionBusTheIconDocksInAnXEmbedTray) {
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder_.File("no-bus")).c_str(), 1);
  testing_support::XDisplay display;
  std::optional<ChildProcess> tovrik;
  ASSERT_TRUE(ShowOnX(display, tovrik)) << "no window";
  testing_support::XEmbedTray tray(display.Name());
  EXPECT_TRUE(tray.WaitForDock(10s)) << "no icon in the tray";
  EXPECT_TRUE(ExitedWith(tovrik->Stop(SIGTERM), 0));
}

// Without a tray, closing the window says once that Tovrik reminds on and how
// to bring the window back; with one, the icon shows it and nothing is said.
TEST_F(TovrikEndToEndTest, ClosingTheWindowWithoutATraySaysSoOnce) {
  testing_support::XDisplay display;
  std::optional<ChildProcess> tovrik;
  std::optional<xcb_window_t> window = ShowOnX(display, tovrik);
  ASSERT_TRUE(window) << "no window";
  ASSERT_TRUE(display.Close(*window, 5s));
  ASSERT_TRUE(WaitFor([&] { return server_.NotifyCalls().size() == 1; }, 5s)) << "nothing said";
  EXPECT_EQ(server_.NotifyCalls().front().summary, "Tovrik продолжает напоминать");

  ChildProcess again({TOVRIK_PATH});  // shows the running one's window
  window = display.WaitForMap(20s);
  ASSERT_TRUE(window) << "the window did not come back";
  ASSERT_TRUE(display.Close(*window, 5s));
  {
    testing_support::XEmbedTray tray(display.Name());
    ASSERT_TRUE(tray.WaitForDock(10s));
  }
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(server_.NotifyCalls().size(), 1u) << "said more than once";
  EXPECT_TRUE(ExitedWith(tovrik->Stop(SIGTERM), 0));
}

// As at login: the demo started in the background reminds as it does in the
// foreground, its icon docks in the tray, and no window shows until a second
// start asks for it.
TEST_F(TovrikEndToEndTest, ABackgroundDemoRemindsWithoutAWindowUntilStartedAgain) {
  testing_support::XDisplay display;
  testing_support::XEmbedTray tray(display.Name());
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("DISPLAY", display.Name().c_str(), 1);
  display.Drain();
  ChildProcess tovrik({"/bin/sh", "-c", "exec \"$0\" --demo --background 2>&1", TOVRIK_PATH});
  ASSERT_TRUE(AwaitLine(tovrik, "started", 20s)) << "did not start";
  EXPECT_TRUE(tray.WaitForDock(10s)) << "no icon in the tray";
  EXPECT_FALSE(display.WaitForMap(2s)) << "a window showed";

  // The drive passes the bakery about a minute after the start.
  auto firstReminder = [&]() -> std::optional<testing_support::ReceivedNotification> {
    for (const auto& notification : server_.NotifyCalls()) {
      if (!notification.actions.isEmpty()) return notification;
    }
    return std::nullopt;
  };
  ASSERT_TRUE(WaitFor([&] { return firstReminder().has_value(); }, 100s)) << "no reminder";
  EXPECT_TRUE(firstReminder()->body.contains("Купить хлеб")) << firstReminder()->body.toStdString();
  EXPECT_TRUE(firstReminder()->actions.contains("Выполнить"));
  EXPECT_FALSE(display.WaitForMap(0s)) << "a window showed with the reminder";

  ChildProcess again({TOVRIK_PATH, "--demo"});
  EXPECT_TRUE(ExitedWith(again.Stop(0), 0)) << "the second start was not answered";
  EXPECT_TRUE(display.WaitForMap(20s)) << "the second start did not bring the window";
  EXPECT_TRUE(ExitedWith(tovrik.Stop(SIGTERM), 0));
}

// A panel of the StatusNotifierItem kind (Plasma, GNOME's AppIndicator
// extension, waybar) that starts after Tovrik gets its item: a close then
// says nothing, a click brings the window back and the menu's "Выход" ends
// Tovrik.
TEST_F(TovrikEndToEndTest, AStatusNotifierTrayThatStartsLaterGetsTheItemAndItsMenu) {
  testing_support::XDisplay display;
  std::optional<ChildProcess> tovrik;
  std::optional<xcb_window_t> window = ShowOnX(display, tovrik);
  ASSERT_TRUE(window) << "no window";
  testing_support::StatusNotifierWatcherStandIn watcher(bus_.Address());
  ASSERT_TRUE(watcher.IsRunning());
  // Qt's own tray icon, made while no watcher ran, may register an item of its
  // own for a moment if the watcher comes just then: Tovrik's is the one by its name.
  const QString item = QString("org.kde.StatusNotifierItem-%1-1").arg(tovrik->Pid());
  ASSERT_TRUE(WaitFor(
      [&] {
        const auto registered = watcher.Registrations();
        return std::any_of(registered.begin(), registered.end(),
                           [&](const auto& registration) { return registration.service == item; });
      },
      10s))
      << "not registered";
  QDBusConnection client = bus_.Connect();
  auto call = [&](const char* path, const char* interface, const char* method,
                  const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(item, path, interface, method);
    message.setArguments(arguments);
    return client.call(message);
  };
  const QDBusMessage id = call("/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                               {QString("org.kde.StatusNotifierItem"), QString("Id")});
  EXPECT_EQ(id.arguments().value(0).value<QDBusVariant>().variant().toString(), "org.quorl.Tovrik")
      << id.errorName().toStdString() << " " << id.errorMessage().toStdString();
  ASSERT_TRUE(AwaitLine(*tovrik, "a tray shows the item", 10s));

  ASSERT_TRUE(display.Close(*window, 5s));
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(server_.NotifyCalls().empty()) << "the tray shows the way back";
  call("/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate", {0, 0});
  EXPECT_TRUE(display.WaitForMap(20s)) << "the click did not bring the window back";

  const int exitEntry = 2;
  call("/MenuBar", "com.canonical.dbusmenu", "Event",
       {exitEntry, QString("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
  const std::string output = OutputUntilEnd(*tovrik, 10s);
  EXPECT_TRUE(ExitedWith(tovrik->Stop(SIGKILL), 0)) << "\"Выход\" did not end Tovrik:\n" << output;
}

// --- the command line without a display ---

// --help and --version answer where no display is (a terminal on a server, a
// login shell), and the help names the files, the GPS sources and the
// environment variables in use.
TEST_F(TovrikEndToEndTest, HelpAndVersionNeedNoDisplay) {
  unsetenv("TOVRIK_STORE");
  SpeakOnly("LANGUAGE", "en");
  const std::string headless = "unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; ";
  struct Case {
    const char* argument;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"--version", {"Tovrik 0.1"}},
      {"--help",
       {"--store <FILE>", "--demo", "--background", "Settings: " + SettingsFile(),
        // the program of the build tree keeps its store beside itself
        "Places and tasks: " + std::filesystem::path(TOVRIK_PATH).replace_filename("gpsstore").string(),
        "COM0 to COM9",
        "GPD0", "gpsd", "GeoClue2", "TOVRIK_STORE", "TOVRIK_PLATFORM_TYPE",
        "TOVRIK_LOCATION_SERVICE", "TOVRIK_GPSD_HOST", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}},
  };
  for (const Case& c : cases) {
    ChildProcess tovrik({"/bin/sh", "-c", headless + "exec \"$0\" \"$1\" 2>&1", TOVRIK_PATH,
                         c.argument});
    const std::string output = OutputUntilEnd(tovrik, 10s);
    for (const std::string& text : c.expected) {
      EXPECT_NE(output.find(text), std::string::npos) << c.argument << " lacks " << text << ":\n"
                                                      << output;
    }
    EXPECT_TRUE(ExitedWith(tovrik.Stop(SIGKILL), 0)) << c.argument;
  }
}

// A mistake on the command line is told on standard error, with status 2.
TEST_F(TovrikEndToEndTest, AnUnknownOptionEndsWithStatusTwo) {
  ChildProcess tovrik({"/bin/sh", "-c", "unset DISPLAY; exec \"$0\" --no-such 2>&1", TOVRIK_PATH});
  EXPECT_NE(OutputUntilEnd(tovrik, 10s).find("no-such"), std::string::npos);
  EXPECT_TRUE(ExitedWith(tovrik.Stop(SIGKILL), 2));
}

}  // namespace
}  // namespace tovrik
