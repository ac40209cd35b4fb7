#include "reminder/proximity_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "domain/geodesy.h"
#include "tests/support/fake_notification_shell.h"
#include "tests/support/fake_registry.h"
#include "store/store_table.h"
#include "tests/reminder/fake_status_window.h"
#include "reminder/unbound_reminder.h"

namespace tovrik {
namespace {

// Every position lies on one meridian in the western hemisphere, starting just
// south of the equator, so that a fix read without its hemisphere letters lands
// far away. Near the equator latitudes are fine enough to hit a distance exactly.
constexpr double BASE_LATITUDE = -0.0001;
constexpr double BASE_LONGITUDE = -51.07;

double LatitudeNorthOfBase(double metres) {
  return BASE_LATITUDE + metres / (EARTH_RADIUS_M * DEGREES_TO_RADIANS);
}

double DistanceFromBase(double latitude) {
  return GreatCircleDistance(latitude, BASE_LONGITUDE, BASE_LATITUDE, BASE_LONGITUDE);
}

// The first latitude north of the base whose distance from it is not below
// `metres`: the exact distance where the geometry can produce it.
double LatitudeAtExactly(double metres) {
  double below = BASE_LATITUDE;
  double above = LatitudeNorthOfBase(metres + 1.0);
  while (std::nextafter(below, above) < above) {
    const double middle = below + (above - below) / 2;
    (DistanceFromBase(middle) < metres ? below : above) = middle;
  }
  return above;
}

GpsFix FixAt(double latitude, double speed) {
  GpsFix fix;
  fix.latitude = std::fabs(latitude);
  fix.latHemisphere = latitude < 0 ? 'S' : 'N';
  fix.longitude = std::fabs(BASE_LONGITUDE);
  fix.lonHemisphere = 'W';
  fix.speed = speed;
  fix.course = 12.5;
  fix.utcTime = 1700000000;
  return fix;
}

// The main dialog hands over the store's tables as they are.
static_assert(std::is_convertible_v<StoreTable<Task>&, std::span<Task>>);
static_assert(std::is_convertible_v<decltype(std::declval<const StoreTable<Location>&>().Records()),
                                    const RecordTable<Location>&>);

class ProximityEvaluationTest : public testing::Test {
 protected:
  void AddPlace(std::uint32_t key, std::string name, double latitude) {
    Location place;
    place.key = key;
    place.name = std::move(name);
    place.latitude = latitude;
    place.longitude = BASE_LONGITUDE;
    locations.Append(place);
  }
  void AddPlaceNorth(std::uint32_t key, std::string name, double metres) {
    AddPlace(key, std::move(name), LatitudeNorthOfBase(metres));
  }

  // Returns the task's position in the table.
  std::size_t AddTask(std::string text, KeySet keys, int range = 100, double speedLimit = 50.0) {
    Task task;
    task.key = static_cast<std::uint32_t>(tasks.Size() + 1);
    task.text = std::move(text);
    task.locationKeys = std::move(keys);
    task.range = range;
    task.speedLimit = speedLimit;
    tasks.Append(task);
    return tasks.Size() - 1;
  }

  int EvaluateAt(double latitude, double speed) {
    return EvaluateProximity(FixAt(latitude, speed), tasks, locations, notifier, window);
  }
  int EvaluateNorth(double metres, double speed = 40.0) {
    return EvaluateAt(LatitudeNorthOfBase(metres), speed);
  }

  std::pair<int, std::uint32_t> Link(std::size_t task) const {
    const ReminderLink& link = tasks.At(task).reminderLink;
    return {link.Id(), link.Id() == 0 ? 0 : link.LocationId()};
  }

  // The row texts of the bubble as the shell shows it, top to bottom.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const Bubble* bubble =
        shell.Find(ReminderNotifier::CLASS_ID, ReminderNotifier::NOTIFICATION_ID);
    if (bubble == nullptr) return rows;
    const std::string open = "<tr><td>";
    for (auto at = bubble->html.find(open); at != std::string::npos;
         at = bubble->html.find(open, at)) {
      at += open.size();
      rows.push_back(bubble->html.substr(at, bubble->html.find("</td>", at) - at));
    }
    return rows;
  }

  RecordTable<Task> tasks;
  RecordTable<Location> locations;
  FakeNotificationShell shell;
  FakeRegistry registry;
  ReminderNotifier notifier{shell, registry};
  FakeStatusWindow window;
};

using Texts = std::vector<std::string>;
using LinkValue = std::pair<int, std::uint32_t>;
constexpr LinkValue NO_LINK{0, 0};

TEST_F(ProximityEvaluationTest, NoTasksWaitsTheLongestAndStillRecordsTheFix) {
  const GpsFix fix = FixAt(BASE_LATITUDE, 33.0);

  EXPECT_EQ(EvaluateProximity(fix, tasks, locations, notifier, window), 60);

  EXPECT_EQ(window.calls, (Texts{"timer 1 5000", "fix 0 2", "post 32771 0"}));
  EXPECT_EQ(window.lastFix.latitude, fix.latitude);
  EXPECT_EQ(window.lastFix.latHemisphere, 'S');
  EXPECT_EQ(window.lastFix.longitude, fix.longitude);
  EXPECT_EQ(window.lastFix.lonHemisphere, 'W');
  EXPECT_EQ(window.lastFix.speed, 33.0);
  EXPECT_EQ(window.lastFix.course, 12.5);
  EXPECT_EQ(window.lastFix.utcTime, 1700000000);
  EXPECT_TRUE(shell.calls.empty());
}

// One task, one place: range, speed limit and wait at their boundaries.
TEST_F(ProximityEvaluationTest, OneBindingDecidesReminderAndWait) {
  struct Case {
    const char* name;
    double metres;
    int range;
    double speedLimit;
    double speed;
    const char* row;  // nullptr: no reminder
    int wait;
  };
  const Case cases[] = {
      {"300 m at 50 km/h: 21.6 s", 300.0, 100, 50.0, 30.0, nullptr, 21},
      {"99.9 m is in range", 99.9, 100, 50.0, 30.0, "<b>Дом</b> в 99 метрах - Хлеб", 60},
      // The distance function never yields exactly 100.0 (no angle times the
      // earth radius rounds to it), so equality is met at 101 m and 150 m.
      {"exactly the range is out of range", 101.0, 101, 50.0, 30.0, nullptr, 7},
      {"exactly a wider range is out of range", 150.0, 150, 50.0, 30.0, nullptr, 10},
      {"speed equal to the limit is evaluated", 99.9, 100, 50.0, 50.0,
       "<b>Дом</b> в 99 метрах - Хлеб", 60},
      {"speed above the limit skips the task", 99.9, 100, 50.0, 50.1, nullptr, 60},
      {"speed above the limit keeps the wait", 300.0, 100, 50.0, 50.1, nullptr, 60},
      {"a fix without speed is evaluated", 99.9, 100, 50.0, -1.0,
       "<b>Дом</b> в 99 метрах - Хлеб", 60},
      {"1000 km/h at 150 m: 0.54 s", 150.0, 100, 1000.0, 30.0, nullptr, 0},
      {"a zero speed limit never reaches the place", 300.0, 100, 0.0, -1.0, nullptr, 60},
      {"a negative speed limit never reaches the place", 300.0, 100, -5.0, -1.0, nullptr, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tasks.Clear();
    locations.Clear();
    notifier.Clear();
    const double latitude = LatitudeAtExactly(c.metres);
    if (c.metres == c.range) {
      ASSERT_EQ(DistanceFromBase(latitude), c.metres);
    }
    AddPlace(4, "Дом", latitude);
    const std::size_t task = AddTask("Хлеб", {4}, c.range, c.speedLimit);

    EXPECT_EQ(EvaluateAt(BASE_LATITUDE, c.speed), c.wait);

    EXPECT_EQ(Rows(), c.row ? Texts{c.row} : Texts{});
    EXPECT_EQ(Link(task).second, c.row ? 4u : 0u);
    EXPECT_EQ(Link(task).first != 0, c.row != nullptr);
  }
}

TEST_F(ProximityEvaluationTest, WaitIsTheShortestOverOutOfRangeBindingsOnly) {
  AddPlaceNorth(1, "Далеко", 300.0);
  AddPlaceNorth(2, "Рядом", 50.5);
  AddTask("at 50 km/h: 21 s", {1}, 100, 50.0);
  AddTask("at 80 km/h: 13 s", {1}, 100, 80.0);
  AddTask("in range at 100 km/h: would be 1 s", {2}, 100, 100.0);
  AddTask("empty", {});
  AddTask("missing place", {9});

  EXPECT_EQ(EvaluateNorth(0.0), 13);
  EXPECT_EQ(Rows(), Texts{"<b>Рядом</b> в 50 метрах - in range at 100 km/h: would be 1 s"});
}

TEST_F(ProximityEvaluationTest, DoneTasksAndMissingPlacesAreIgnored) {
  AddPlaceNorth(1, "Рядом", 50.0);
  AddPlaceNorth(2, "Далеко", 300.0);
  tasks.At(AddTask("done, in range", {1})).done = true;
  tasks.At(AddTask("done, out of range", {2})).done = true;
  const std::size_t unbound = AddTask("bound to no place", {7, 8});

  EXPECT_EQ(EvaluateNorth(0.0), 60);

  EXPECT_TRUE(shell.calls.empty());
  EXPECT_EQ(Link(unbound), NO_LINK);
  EXPECT_EQ(tasks.At(unbound).locationKeys, (KeySet{7, 8}));
}

// A task skipped for being done or too fast keeps its reminder; one evaluated out
// of range of its place loses it.
TEST_F(ProximityEvaluationTest, ShownReminderGoesOnlyWhenItsPlaceIsLeftWhileEvaluated) {
  AddPlaceNorth(1, "Дом", 0.0);
  const std::size_t fast = AddTask("fast", {1});
  const std::size_t done = AddTask("done", {1});
  EvaluateNorth(50.5);
  ASSERT_EQ(Link(fast), (LinkValue{20000, 1}));
  ASSERT_EQ(Link(done), (LinkValue{20001, 1}));
  tasks.At(done).done = true;

  EXPECT_EQ(EvaluateNorth(500.0, 50.1), 60);
  EXPECT_EQ(Link(fast), (LinkValue{20000, 1}));
  EXPECT_EQ(Link(done), (LinkValue{20001, 1}));
  EXPECT_EQ(Rows().size(), 2u);

  EXPECT_EQ(EvaluateNorth(500.0, 50.0), 36);
  EXPECT_EQ(Link(fast), NO_LINK);
  EXPECT_EQ(Link(done), (LinkValue{20001, 1}));
  EXPECT_EQ(Rows(), Texts{"<b>Дом</b> в 50 метрах - done"});
}

TEST_F(ProximityEvaluationTest, ATaskShowsOneReminderAndKeepsItsPlace) {
  AddPlaceNorth(2, "Второе", 0.0);
  AddPlaceNorth(5, "Пятое", 100.0);
  const std::size_t task = AddTask("Хлеб", {2, 5}, 200);

  EvaluateNorth(60.0);  // in range of both: the smaller key wins
  EXPECT_EQ(Link(task), (LinkValue{20000, 2}));
  EXPECT_EQ(Rows(), Texts{"<b>Второе</b> в 60 метрах - Хлеб"});

  const std::size_t callsBefore = shell.calls.size();
  EvaluateNorth(90.0);  // still in range of both: nothing is raised again
  EvaluateNorth(180.0);  // in range of Пятое only, still in range of Второе
  EXPECT_EQ(shell.calls.size(), callsBefore);
  EXPECT_EQ(Link(task), (LinkValue{20000, 2}));
}

TEST_F(ProximityEvaluationTest, MovingOnToAnotherPlaceRaisesItAtOnceOnlyWhenItsKeyIsLarger) {
  struct Case {
    std::uint32_t firstKey;
    std::uint32_t nextKey;
    bool atOnce;
  };
  for (const Case& c : {Case{1, 2, true}, Case{2, 1, false}}) {
    SCOPED_TRACE(c.atOnce ? "larger key" : "smaller key");
    tasks.Clear();
    locations.Clear();
    AddPlaceNorth(std::min(c.firstKey, c.nextKey), c.firstKey < c.nextKey ? "A" : "B",
                  c.firstKey < c.nextKey ? 0.0 : 1000.0);
    AddPlaceNorth(std::max(c.firstKey, c.nextKey), c.firstKey < c.nextKey ? "B" : "A",
                  c.firstKey < c.nextKey ? 1000.0 : 0.0);
    const std::size_t task = AddTask("Хлеб", {1, 2});
    EvaluateNorth(10.5);
    const int firstId = Link(task).first;
    ASSERT_EQ(Link(task), (LinkValue{firstId, c.firstKey}));

    EvaluateNorth(1010.5);
    if (!c.atOnce) {
      EXPECT_EQ(Link(task), NO_LINK);
      EXPECT_EQ(Rows(), Texts{});
      EvaluateNorth(1010.5);
    }
    EXPECT_EQ(Link(task), (LinkValue{firstId + 1, c.nextKey}));
    EXPECT_EQ(Rows(), Texts{"<b>B</b> в 10 метрах - Хлеб"});
    notifier.Clear();
  }
}

// A drive north past three places: every fix's reminders, withdrawals and wait.
TEST_F(ProximityEvaluationTest, DriveAlongARoute) {
  AddPlaceNorth(1, "Аптека", 1000.0);
  AddPlaceNorth(2, "Рынок", 2000.0);
  AddPlaceNorth(3, "Почта", 2600.0);
  const std::size_t medicine = AddTask("Купить лекарство", {1}, 200);
  const std::size_t vegetables = AddTask("Купить овощи", {2, 3}, 500);
  tasks.At(AddTask("Старое", {1, 9}, 5000)).done = true;
  AddTask("Без места", {9}, 5000);

  const std::string pharmacy = "<b>Аптека</b> в 119 метрах - Купить лекарство";
  const std::string market = "<b>Рынок</b> в 399 метрах - Купить овощи";
  const std::string post = "<b>Почта</b> в 100 метрах - Купить овощи";
  struct Step {
    double metres;
    double speed;
    int wait;
    Texts rows;
    LinkValue medicineLink;
    LinkValue vegetablesLink;
  };
  const Step route[] = {
      {0.0, 40.0, 60, {}, NO_LINK, NO_LINK},          // nothing closer than 72 s
      {500.0, 40.0, 36, {}, NO_LINK, NO_LINK},        // Аптека 500 m away
      {880.5, 40.0, 60, {pharmacy}, {20000, 1}, NO_LINK},
      {1150.5, 40.0, 60, {pharmacy}, {20000, 1}, NO_LINK},  // still in range
      {1300.5, 40.0, 21, {}, NO_LINK, NO_LINK},       // Аптека left
      {1600.5, 60.0, 60, {}, NO_LINK, NO_LINK},       // too fast for every task
      {1600.5, 40.0, 43, {market}, NO_LINK, {20001, 2}},
      {2300.5, 40.0, 60, {market}, NO_LINK, {20001, 2}},  // Почта too: no second one
      {2700.5, 40.0, 50, {post}, NO_LINK, {20002, 3}},    // Рынок left, Почта at once
      {3500.5, 40.0, 60, {}, NO_LINK, NO_LINK},
  };
  for (const Step& step : route) {
    SCOPED_TRACE(testing::Message() << step.metres << " m at " << step.speed << " km/h");
    EXPECT_EQ(EvaluateNorth(step.metres, step.speed), step.wait);
    EXPECT_EQ(Rows(), step.rows);
    EXPECT_EQ(Link(medicine), step.medicineLink);
    EXPECT_EQ(Link(vegetables), step.vegetablesLink);
  }
}

// A reminder raised for a place that is deleted, or taken off its task, goes at
// once; a task still bound to a place in range gets its reminder there at the
// next fix. Both places are in range throughout; a second task stays bound to
// the first place, which only a deletion takes from it.
TEST_F(ProximityEvaluationTest, ReminderForADeletedOrUnboundPlaceIsWithdrawnAtOnce) {
  enum class Change { DeletePlace, UnbindFromTask, UnbindOtherPlace };
  struct Case {
    const char* name;
    KeySet keys;
    Change change;
    bool withdrawn;
    std::uint32_t placeAfterNextFix;  // 0: no reminder
  };
  const Case cases[] = {
      {"bound only to the deleted place", {1}, Change::DeletePlace, true, 0},
      {"also bound to a place in range", {1, 2}, Change::DeletePlace, true, 2},
      {"unbound from its task only", {1, 2}, Change::UnbindFromTask, true, 2},
      {"the other place unbound", {1, 2}, Change::UnbindOtherPlace, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tasks.Clear();
    locations.Clear();
    notifier.Clear();
    AddPlaceNorth(1, "Аптека", 0.0);
    AddPlaceNorth(2, "Рынок", 40.0);
    const std::size_t task = AddTask("Хлеб", c.keys);
    const std::size_t bystander = AddTask("Сосед", {1});
    EvaluateNorth(20.5);
    const int raisedId = Link(task).first;
    ASSERT_EQ(Link(task), (LinkValue{raisedId, 1}));
    ASSERT_EQ(Link(bystander), (LinkValue{raisedId + 1, 1}));

    switch (c.change) {
      case Change::DeletePlace:
        locations.RemoveAt(0);
        for (Task& each : tasks) each.locationKeys.Erase(1);
        break;
      case Change::UnbindFromTask:
        tasks.At(task).locationKeys.Erase(1);
        break;
      case Change::UnbindOtherPlace:
        tasks.At(task).locationKeys.Erase(2);
        break;
    }
    const bool bystanderLoses = c.change == Change::DeletePlace;
    const int withdrawn = (c.withdrawn ? 1 : 0) + (bystanderLoses ? 1 : 0);
    EXPECT_EQ(WithdrawUnboundReminders(tasks, locations, notifier), withdrawn);
    EXPECT_EQ(Link(task).first == 0, c.withdrawn);
    EXPECT_EQ(Link(bystander).first == 0, bystanderLoses);
    EXPECT_EQ(Rows().size(), static_cast<std::size_t>(2 - withdrawn));

    EvaluateNorth(20.5);
    EXPECT_EQ(Link(task).second, c.placeAfterNextFix);
    EXPECT_EQ(Link(task).first != 0, c.placeAfterNextFix != 0);
    if (!c.withdrawn) {
      EXPECT_EQ(Link(task).first, raisedId);  // not raised again
    }
  }
}

// Should a change reach the tables without the withdrawal above, the next fix
// still takes the reminder of a place the task has lost.
TEST_F(ProximityEvaluationTest, TheNextFixWithdrawsAReminderWhosePlaceIsGone) {
  AddPlaceNorth(1, "Аптека", 0.0);
  AddPlaceNorth(2, "Рынок", 3000.0);
  const std::size_t task = AddTask("Хлеб", {1, 2});
  EvaluateNorth(20.5);
  ASSERT_EQ(Link(task).second, 1u);

  locations.RemoveAt(0);
  tasks.At(task).locationKeys.Erase(1);

  EvaluateNorth(20.5);
  EXPECT_EQ(Link(task), NO_LINK);
  EXPECT_EQ(Rows(), Texts{});
}

}  // namespace
}  // namespace tovrik
