// The real tovrik program on a private X server, its accessible objects read
// back through the real accessibility bus (at-spi's bus launcher on a session
// bus of the test's own) by the Python binding a screen reader uses: the
// quick entry, the list, its rows with their ticks, and the soft keys must
// arrive there with their names.

#include <signal.h>
#include <stdlib.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

#include "store/store.h"
#include "tests/app/private_session_bus.h"
#include "tests/app/test_application.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::PrivateSessionBus;
using testing_support::ScratchFolder;

constexpr const char* BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher";
constexpr const char* PYTHON = "/usr/bin/python3";
constexpr const char* READ_SECONDS = "20";

// at-spi's bus launcher, ended as a session ends it: with SIGTERM it takes its
// accessibility bus along, where SIGKILL would leave that daemon running.
class BusLauncher {
 public:
  BusLauncher() : launcher_({BUS_LAUNCHER, "--launch-immediately"}) {}
  ~BusLauncher() { launcher_.Stop(SIGTERM); }
  BusLauncher(const BusLauncher&) = delete;
  BusLauncher& operator=(const BusLauncher&) = delete;

 private:
  ChildProcess launcher_;
};

struct Accessible {
  std::string role;
  std::string name;
  QStringList states;
};

bool Runs(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// What is missing for the test to run; empty when nothing is.
std::string MissingTool() {
  if (!std::filesystem::exists(BUS_LAUNCHER)) return "at-spi2-core's bus launcher";
  if (!Runs("command -v Xvfb")) return "Xvfb";
  if (!Runs(std::string(PYTHON) + " -c 'import pyatspi'")) return "python3-pyatspi";
  return "";
}

class AccessibilityBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << "needs " << missing;
    testing_support::TestApplication();
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
      folder_.PointAt(variable);
    }
    SeedStore();
    setenv("TOVRIK_STORE", store_.c_str(), 1);
    setenv("TOVRIK_PLATFORM_TYPE", "PocketPC", 1);
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("AT_SPI_BUS_ADDRESS");
  }

  void SeedStore() {
    Store store(store_);
    for (auto [text, done] : {std::pair{"Купить хлеб", false}, std::pair{"Забрать посылку", true}}) {
      Task task;
      task.text = text;
      task.done = done;
      ASSERT_TRUE(store.Tasks().Insert(task));
    }
  }

  // Every accessible object of tovrik as the reader printed it.
  std::vector<Accessible> ReadTree(ChildProcess& reader) {
    std::vector<Accessible> tree;
    while (std::optional<std::string> line = reader.ReadLine(30s)) {
      if (*line == "end") break;
      QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
      QStringList states;
      for (const QJsonValue& state : object["states"].toArray()) states << state.toString();
      tree.push_back({object["role"].toString().toStdString(), object["name"].toString().toStdString(),
                      states});
    }
    return tree;
  }

  ScratchFolder folder_;
  std::string store_ = folder_.File("gpsstore");
};

// The first object named `name` whose role names `role` ("button" finds a
// push button and a button with a menu).
const Accessible* Find(const std::vector<Accessible>& tree, const std::string& role,
                       const std::string& name) {
  for (const Accessible& accessible : tree) {
    if (accessible.role.find(role) != std::string::npos && accessible.name == name) return &accessible;
  }
  return nullptr;
}

TEST_F(AccessibilityBusTest, TheMainWindowReachesAScreenReader) {
  ChildProcess display({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
  std::optional<std::string> number = display.ReadLine(10s);
  ASSERT_TRUE(number) << "Xvfb did not start";
  setenv("DISPLAY", (":" + *number).c_str(), 1);
  PrivateSessionBus bus;
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8().constData(), 1);
  BusLauncher launcher;
  ASSERT_TRUE(bus.WaitForName("org.a11y.Bus", true, 10s));

  setenv("LANGUAGE", "ru", 1);  // the names below are the Russian ones
  ChildProcess tovrik({TOVRIK_PATH});
  ChildProcess reader({PYTHON, ACCESSIBILITY_TREE_SCRIPT, "Tovrik", READ_SECONDS});
  const std::vector<Accessible> tree = ReadTree(reader);
  ASSERT_FALSE(tree.empty()) << "tovrik did not appear on the accessibility bus";

  const Accessible* entry = Find(tree, "text", "Новая задача");
  ASSERT_NE(entry, nullptr) << "the quick entry";
  EXPECT_TRUE(entry->states.contains("editable"));
  EXPECT_NE(Find(tree, "list", "Задачи"), nullptr);
  const Accessible* open = Find(tree, "list item", "Купить хлеб");
  const Accessible* done = Find(tree, "list item", "Забрать посылку");
  ASSERT_NE(open, nullptr);
  ASSERT_NE(done, nullptr);
  // Qt 6.4's bridge forwards the tick but not that a row can be ticked.
  EXPECT_FALSE(open->states.contains("checked")) << open->states.join(' ').toStdString();
  EXPECT_TRUE(done->states.contains("checked")) << done->states.join(' ').toStdString();
  for (const char* key : {"Выполнить", "Меню"}) {
    const Accessible* button = Find(tree, "button", key);
    ASSERT_NE(button, nullptr) << key;
    EXPECT_TRUE(button->states.contains("focusable")) << key;
  }
  const Accessible* place = Find(tree, "button", "Новое место...");
  ASSERT_NE(place, nullptr);
  EXPECT_TRUE(place->states.contains("focusable"));
}

}  // namespace
}  // namespace tovrik
