// The real tovrik program: a drive replayed through a pseudo-terminal past a
// place, the reminder on a notification server of the test's own, its button
// pressed there, and the task stored as done.

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QDBusConnection>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include "domain/geodesy.h"
#include "store/store.h"
#include "tests/app/notification_test_server.h"
#include "tests/app/private_session_bus.h"
#include "tests/app/test_application.h"
#include "tests/support/child_process.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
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
  }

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

  void WriteSettings() {
    Sandbox("XDG_CONFIG_HOME");
    std::filesystem::create_directories(folder_.File("XDG_CONFIG_HOME/Quorl"));
    std::ofstream(folder_.File("XDG_CONFIG_HOME/Quorl/Tovrik.conf"))
        << "[General]\nCom=COM0\n\n[Ports]\nCOM0=" << receiver_.DevicePath() << "\n";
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
  std::optional<testing_support::ReceivedNotification> reminder;
  Drive([&] {
    reminder = server_.OpenWithAction("cmd:20000");
    return reminder.has_value();
  });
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

// --- the store's path ---

// A FIFO where the store should be: the program says so at once (its log
// reaches standard error) instead of waiting in open() for a writer that
// never comes, with no window and no message.
TEST_F(TovrikEndToEndTest, AFifoAsTheStoreIsRefusedWithoutWaiting) {
  std::string fifo = folder_.File("fifo-store");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  setenv("TOVRIK_STORE", fifo.c_str(), 1);
  ChildProcess tovrik({"/bin/sh", "-c", "exec \"$0\" 2>&1", TOVRIK_PATH});
  std::optional<std::string> line;
  auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end) {
    line = tovrik.ReadLine(1s);
    if (line && line->find("named pipe (FIFO)") != std::string::npos) break;
  }
  ASSERT_TRUE(line && line->find("named pipe (FIFO)") != std::string::npos)
      << "no message within 10 s";
  EXPECT_NE(line->find(fifo), std::string::npos) << *line;
  struct stat status{};
  ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced";
}

}  // namespace
}  // namespace tovrik
