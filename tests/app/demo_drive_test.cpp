#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/demo_seed.h"
#include "app/demo_session.h"
#include "gps/rmc_decoder.h"
#include "gps/timed_wakeup.h"
#include "tests/support/fake_notification_shell.h"
#include "tests/support/fake_registry.h"
#include "platform/time/wakeup_alarm_service.h"
#include "reminder/proximity_evaluation.h"
#include "reminder/reminder_notifier.h"
#include "store/store.h"
#include "tests/support/scratch_folder.h"
#include "tests/reminder/fake_status_window.h"

namespace tovrik {
namespace {

using testing_support::ScratchFolder;

// What the user is promised: the first reminder within two minutes of the start.
constexpr int FIRST_REMINDER_LIMIT_S = 120;

std::map<std::string, std::set<std::string>> Bindings(const Store& store) {
  std::map<std::string, std::set<std::string>> bindings;
  for (const Task& task : store.Tasks()) {
    std::set<std::string>& places = bindings[task.text + (task.done ? " (done)" : "")];
    for (std::uint32_t key : task.locationKeys) {
      const Location* place = store.Locations().FindByKey(key);
      places.insert(place == nullptr ? "key " + std::to_string(key) : place->name);
    }
  }
  return bindings;
}

TEST(DemoStore, ReopensWithEveryPlaceAndTaskBoundAsSeeded) {
  ScratchFolder folder;
  const std::string path = folder.File("gpsstore");
  {
    Store store(path);
    ASSERT_TRUE(SeedDemoStore(store, Language::Russian)) << store.Problem();
  }
  Store reopened(path);
  ASSERT_TRUE(reopened.IsOpen()) << reopened.Problem();

  std::vector<std::string> places;
  for (const Location& place : reopened.Locations()) places.push_back(place.name);
  EXPECT_EQ(places, (std::vector<std::string>{"Булочная", "Аптека", "Почта", "Вокзал"}));
  const std::map<std::string, std::set<std::string>> expected = {
      {"Купить хлеб", {"Булочная"}},
      {"Купить витамины", {"Аптека"}},
      {"Купить батарейки", {"Аптека", "Почта"}},
      {"Отправить посылку", {"Почта"}},
      {"Оплатить квартиру (done)", {"Почта"}},
      {"Купить билеты на электричку", {"Вокзал"}},
  };
  EXPECT_EQ(Bindings(reopened), expected);
}

TEST(DemoStore, SeedingAStoreThatCannotBeOpenedFails) {
  ScratchFolder folder;
  Store store(folder.File("missing-folder/gpsstore"));
  EXPECT_FALSE(SeedDemoStore(store, Language::Russian));
}

// The RMC sentences of the demo drive; the replay writes one a second.
std::vector<std::string> DemoSentences() {
  std::ifstream in(FindDemoFiles().capture);
  std::vector<std::string> sentences;
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 6 && line.compare(3, 3, "RMC") == 0) sentences.push_back(line);
  }
  return sentences;
}

// How long the receiver stays closed after a fix whose evaluation allowed
// `waitSeconds`.
using OffTime = std::function<double(int waitSeconds)>;

struct WakeupCase {
  const char* name;
  OffTime offSeconds;
};

// The worker's timed wake-up: no pause up to the alarm resolution, else the
// wait less the margin in which the alarm is due.
double WorkerOffSeconds(int waitSeconds) {
  const std::uint32_t ms = static_cast<std::uint32_t>(waitSeconds) * 1000u;
  if (ms <= WAKEUP_MARGIN_MS || ms <= ALARM_SERVICE_RESOLUTION_MS) return 0.0;
  return (ms - WAKEUP_MARGIN_MS) / 1000.0;
}

const WakeupCase WAKEUP_CASES[] = {
    {"every fix read", [](int) { return 0.0; }},
    {"worker's timed wake-up", WorkerOffSeconds},
    {"only the alarm wakes the worker",
     [](int waitSeconds) { return waitSeconds + NOTIFICATION_LATENESS_MS / 1000.0; }},
};

// Plays the drive once through the real decoder and evaluation over the seeded
// tables, with the receiver closed as `offSeconds` says after each fix.
class DemoDrive : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SeedDemoStore(store, Language::Russian)) << store.Problem(); }

  struct Pass {
    std::optional<int> firstReminderSecond;
    std::set<std::string> reminded;
    double fastestKmh = 0.0;
  };

  Pass Play(const OffTime& offSeconds) {
    for (Task& task : store.Tasks()) task.reminderLink.Set(0, 0);
    notifier.Clear();
    Pass pass;
    const std::vector<std::string> sentences = DemoSentences();
    double openAt = 0.0;
    for (std::size_t second = 0; second < sentences.size(); ++second) {
      GpsFix fix;
      if (second < openAt || !DecodeRmc(sentences[second], fix)) continue;
      const int wait = EvaluateProximity(fix, store.Tasks(), store.Locations().Records(), notifier,
                                         window);
      pass.fastestKmh = std::max(pass.fastestKmh, fix.speed);
      for (const Task& task : store.Tasks()) {
        if (task.reminderLink.Id() == 0) continue;
        pass.reminded.insert(task.text);
        if (!pass.firstReminderSecond) pass.firstReminderSecond = static_cast<int>(second);
      }
      openAt = static_cast<double>(second) + offSeconds(wait);
    }
    return pass;
  }

  ScratchFolder folder;
  Store store{folder.File("gpsstore")};
  FakeNotificationShell shell;
  FakeRegistry registry;
  ReminderNotifier notifier{shell, registry};
  FakeStatusWindow window;
};

TEST_F(DemoDrive, FirstReminderComesWithinTwoMinutesHoweverTheReceiverSleeps) {
  for (const WakeupCase& wakeup : WAKEUP_CASES) {
    SCOPED_TRACE(wakeup.name);
    const Pass pass = Play(wakeup.offSeconds);
    ASSERT_TRUE(pass.firstReminderSecond);
    EXPECT_LE(*pass.firstReminderSecond, FIRST_REMINDER_LIMIT_S);
  }
}

TEST_F(DemoDrive, OnePassRemindsOfEveryOpenTaskOnTheRouteAndOfNoOther) {
  const Pass pass = Play(WorkerOffSeconds);
  EXPECT_EQ(pass.reminded, (std::set<std::string>{"Купить хлеб", "Купить витамины",
                                                    "Купить батарейки", "Отправить посылку"}));
}

// The receiver sleeps for as long as a place cannot be reached at the task's
// speed limit; a drive above it could pass a place unseen.
TEST_F(DemoDrive, NeverDrivesFasterThanAnySeededTaskAllows) {
  const Pass pass = Play([](int) { return 0.0; });
  for (const Task& task : store.Tasks()) {
    EXPECT_LE(pass.fastestKmh, task.speedLimit) << task.text;
  }
  EXPECT_GT(pass.fastestKmh, 0.0);
}

}  // namespace
}  // namespace tovrik
