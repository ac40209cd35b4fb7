/*
 * Exercises a wait that arms a wake-up alarm, blocks on events and clears the alarm afterwards. A
 * simulated clock records the waits and moves time without sleeping, and a fake alarm service can
 * report a resolution, refuse to arm or fail to list. The first tests fix the thresholds between
 * returning at once and really waiting; later ones cover refusal, logging, clearing and the two
 * events that can end a wait. The last test uses the real alarm service with a state file to
 * follow leftovers from one service object to the next.
 */
#include "gps/timed_wakeup.h"

#include <filesystem>
#include <future>
#include <limits>

#include <gtest/gtest.h>

#include "tests/support/fake_wakeup_alarms.h"
#include "tests/support/recording_log_sink.h"
#include "platform/time/simulated_clock.h"
#include "platform/time/wakeup_alarm_service.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// An alarm carries the prefix plus the event's name as its application text; the event itself is
// opened by the bare name, as WakeupEventEndsTheWait does.
const std::string WAKEUP_TEXT = NAMED_EVENT_PREFIX + "GPSTasksWakeup";
const std::string FIX_TEXT = NAMED_EVENT_PREFIX + "GPSFixEvent";

struct ThresholdCase {
  std::uint32_t ms;
  // Without a value the service cannot tell its resolution.
  std::optional<std::uint32_t> resolution;
  WaitStatus status;
  std::optional<std::uint32_t> armedDelay;  // none: nothing armed
  std::optional<std::uint32_t> waited;      // none: no wait
};

std::vector<std::string> Applications(WakeupAlarms& alarms) {
  std::vector<std::string> texts;
  // The list is held in a local for the length of the loop; looping straight over value() of a
  // temporary could read a list already destroyed.
  const std::vector<WakeupAlarm> listed = alarms.List().value();
  for (const WakeupAlarm& alarm : listed) texts.push_back(alarm.application);
  return texts;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ThresholdCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ThresholdCase& c, std::ostream* out) { *out << c.ms << " ms"; }

class WaitForWakeupThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(WaitForWakeupThresholdTest, ArmsAndWaitsOnlyAboveMarginAndResolution) {
  const ThresholdCase& c = GetParam();
  SimulatedClock clock;
  FakeWakeupAlarms alarms;
  alarms.resolution = c.resolution;
  TimedWakeup wakeup(clock, alarms);
  // Taken before the call, because the wait moves the simulated clock and the alarm's due time has
  // to be measured from the start.
  const auto start = clock.Now();

  EXPECT_EQ(wakeup.WaitForWakeup(c.ms).status, c.status);

  // Armed() still reports the alarm after it was cleared, while List() at the end shows what is
  // left in the table; the test needs both.
  const auto armed = alarms.Armed();
  const auto waits = clock.Waits();
  if (c.armedDelay) {
    ASSERT_EQ(armed.size(), 1u);
    EXPECT_EQ(armed[0].application, WAKEUP_TEXT);
    EXPECT_EQ(armed[0].due - start, milliseconds(*c.armedDelay));
  } else {
    EXPECT_TRUE(armed.empty());
  }
  if (c.waited) {
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].timeoutMs, *c.waited);
    EXPECT_EQ(clock.TickCount(), *c.waited);
  } else {
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(clock.TickCount(), 0u);
  }
  EXPECT_TRUE(alarms.List()->empty()) << "the armed notification is cleared after the wait";
}

constexpr std::uint32_t MAX_MS = std::numeric_limits<std::uint32_t>::max();

// Up to 4000 ms the call reports a time-out without waiting; above that, up to the resolution, it
// reports a signal without waiting. Beyond both limits it arms an alarm 100 ms after the requested
// time and waits 4000 ms less than requested: 10001 gives an alarm at 10101 and a wait of 6001.
// With a resolution of 4000, a request of 4001 already arms, and waits 1 ms.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, WaitForWakeupThresholdTest,
    ::testing::Values(
        ThresholdCase{0, 10000, WaitStatus::TimedOut, {}, {}},
        ThresholdCase{4000, 10000, WaitStatus::TimedOut, {}, {}},
        ThresholdCase{4001, 10000, WaitStatus::Signalled, {}, {}},
        ThresholdCase{10000, 10000, WaitStatus::Signalled, {}, {}},
        ThresholdCase{10001, 10000, WaitStatus::TimedOut, 10101, 6001},
        ThresholdCase{60000, 10000, WaitStatus::TimedOut, 60100, 56000},
        // The threshold follows the service's resolution, 10000 when it cannot tell.
        ThresholdCase{4001, 4000, WaitStatus::TimedOut, 4101, 1},
        ThresholdCase{10000, std::nullopt, WaitStatus::Signalled, {}, {}},
        ThresholdCase{10001, std::nullopt, WaitStatus::TimedOut, 10101, 6001},
        // The delay saturates instead of wrapping round to a notification 99 ms ahead.
        ThresholdCase{MAX_MS, 10000, WaitStatus::TimedOut, MAX_MS, MAX_MS - 4000}));

TEST(TimedWakeupTest, AlarmResolutionIsAskedOnceAndKept) {
  SimulatedClock clock;
  FakeWakeupAlarms alarms;
  alarms.resolution = 5000;
  TimedWakeup wakeup(clock, alarms);
  EXPECT_EQ(wakeup.GetAlarmResolution(), 5000u);
  // Asking the service again would now give 20000, so the unchanged answer shows that the first
  // one was kept.
  alarms.resolution = 20000;
  EXPECT_EQ(wakeup.GetAlarmResolution(), 5000u);
}

TEST(TimedWakeupTest, RefusedNotificationMeansNoWait) {
  SimulatedClock clock;
  FakeWakeupAlarms alarms;
  alarms.refuseArm = true;
  TimedWakeup wakeup(clock, alarms);
  // 60000 is above both limits, so the call does reach arming; when that is refused it fails
  // without moving the clock.
  EXPECT_EQ(wakeup.WaitForWakeup(60000).status, WaitStatus::Failed);
  EXPECT_TRUE(clock.Waits().empty());
  EXPECT_EQ(clock.TickCount(), 0u);
}

// Every wait of a refusing service is refused: the log tells the change only.
TEST(TimedWakeupTest, RefusedAlarmsAreLoggedOnceUntilTheyAreArmedAgain) {
  testing_support::RecordingLogSink log;
  SimulatedClock clock;
  FakeWakeupAlarms alarms;
  TimedWakeup wakeup(clock, alarms);
  alarms.refuseArm = true;
  // Three refusals in a row may leave one warning between them.
  for (int wait = 0; wait < 3; ++wait) wakeup.WaitForWakeup(60000);
  alarms.refuseArm = false;
  // The first success after the refusals accounts for the single info entry, and for both debug
  // entries, as the refused waits add none. The alarm is due at 60000 + 100 ms.
  wakeup.WaitForWakeup(60000);
  EXPECT_EQ(log.Find(LogLevel::Warning, LOG_ALARMS).size(), 1u);
  EXPECT_EQ(log.Find(LogLevel::Info, LOG_ALARMS).size(), 1u);
  EXPECT_EQ(log.Find(LogLevel::Debug, LOG_ALARMS),
            (std::vector<std::string>{"wake-up alarm armed, due in 60100 ms",
                                      "wake-up alarm cleared"}));
}

TEST(TimedWakeupTest, ClearTakesOnlyTheGivenTextAndReportsAnUnreadableTable) {
  SimulatedClock clock;
  FakeWakeupAlarms alarms;
  TimedWakeup wakeup(clock, alarms);
  // The same text appears twice, and once more with a 2 appended: clearing must remove both
  // copies, yet compare whole texts rather than beginnings.
  for (const std::string& text : {WAKEUP_TEXT, FIX_TEXT, std::string("other-program --remind"),
                                  WAKEUP_TEXT + "2", WAKEUP_TEXT}) {
    ASSERT_TRUE(wakeup.ArmNamedEventNotification(text, 20000));
  }
  alarms.failList = true;
  EXPECT_FALSE(wakeup.ClearNamedEventNotifications(WAKEUP_TEXT));
  alarms.failList = false;
  // The failed clearing left all five alarms in place.
  EXPECT_EQ(alarms.List()->size(), 5u);

  EXPECT_TRUE(wakeup.ClearNamedEventNotifications(WAKEUP_TEXT));
  EXPECT_EQ(Applications(alarms),
            (std::vector<std::string>{FIX_TEXT, "other-program --remind", WAKEUP_TEXT + "2"}));
}

TEST(TimedWakeupTest, StopEventEndsTheWaitAtOnceAndTheNotificationIsCleared) {
  // In manual mode time stands still until the test advances it, so the wait cannot time out by
  // itself.
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  FakeWakeupAlarms alarms;
  Event stop(EventReset::Manual);
  TimedWakeup wakeup(clock, alarms, &stop);
  auto waiting = std::async(std::launch::async, [&] { return wakeup.WaitForWakeup(60000); });
  // Setting the event only after the waiter has blocked makes sure that a running wait is ended,
  // not one that finds the event already set.
  ASSERT_TRUE(clock.AwaitBlockedWaiters(1, seconds(5)));
  stop.Set();
  const WaitResult result = waiting.get();
  EXPECT_EQ(result.status, WaitStatus::Signalled);
  // Index 1 is the stop event and index 0 the wake-up event.
  EXPECT_EQ(result.index, 1u);
  EXPECT_EQ(clock.TickCount(), 0u);
  EXPECT_TRUE(alarms.List()->empty());
}

TEST(TimedWakeupTest, WakeupEventEndsTheWait) {
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  FakeWakeupAlarms alarms;
  TimedWakeup wakeup(clock, alarms);
  auto waiting = std::async(std::launch::async, [&] { return wakeup.WaitForWakeup(60000); });
  ASSERT_TRUE(clock.AwaitBlockedWaiters(1, seconds(5)));
  // 30000 is short of the 56000 ms wait, so the waiter is still blocked when the event is set.
  clock.Advance(30000);
  Event::OpenNamed("GPSTasksWakeup")->Set();
  const WaitResult result = waiting.get();
  EXPECT_EQ(result.status, WaitStatus::Signalled);
  EXPECT_EQ(result.index, 0u);
  EXPECT_EQ(clock.TickCount(), 30000u);
}

// On the real service and its state file: what an earlier run left is cleared
// by the next wait, everything else stays, on disk too.
TEST(TimedWakeupTest, NextWaitClearsLeftoversOfAnEarlierRun) {
  const testing_support::ScratchFolder folder;
  const std::filesystem::path stateFile = folder.File("wakeup-alarms");
  // An hour ahead, so that no alarm falls due while the test runs.
  const auto later = std::chrono::system_clock::now() + std::chrono::hours(1);
  {
    // The block ends this service's life before another one opens the same state file.
    WakeupAlarmService earlierRun(stateFile);
    for (const std::string& text : {WAKEUP_TEXT, FIX_TEXT, std::string("other"), WAKEUP_TEXT}) {
      ASSERT_TRUE(earlierRun.Arm(text, later));
    }
  }
  {
    WakeupAlarmService alarms(stateFile);
    ASSERT_EQ(alarms.List()->size(), 4u);
    SimulatedClock clock;
    TimedWakeup wakeup(clock, alarms);
    EXPECT_EQ(wakeup.WaitForWakeup(60000).status, WaitStatus::TimedOut);
    EXPECT_EQ(clock.TickCount(), 56000u);
  }
  // A fresh service reads the file again, so the check covers what was stored and not just what
  // the previous object held in memory.
  WakeupAlarmService nextRun(stateFile);
  EXPECT_EQ(Applications(nextRun), (std::vector<std::string>{FIX_TEXT, "other"}));
}

}  // namespace
}  // namespace tovrik
