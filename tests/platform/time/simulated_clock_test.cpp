/*
 * Checks the two ways simulated time moves. In AutoAdvance mode a wait that nothing ends jumps the
 * clock to its deadline at once; in Manual mode it blocks its thread until the test advances the
 * clock, sets the event or makes the descriptor ready. The Manual tests therefore run the wait in
 * a second thread and call AwaitBlockedWaiters before acting on it. Tick count, wall time and
 * local time are all read from the same clock, so the tests also check that they move together.
 */
#include "platform/time/simulated_clock.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/time/event.h"

namespace tovrik {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

TEST(SimulatedClockTest, AutoAdvanceRunsMinutesOfWaitsAtOnce) {
  // The clock starts at tick 1000, so a tick count mistaken for time elapsed would show up in the
  // sums below.
  SimulatedClock clock(SimulatedClock::Mode::AutoAdvance, 1000);
  Event event(EventReset::Auto);
  const auto realStart = steady_clock::now();
  const auto wallStart = clock.Now();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(WaitForEvent(clock, event, 56000).status, WaitStatus::TimedOut);
  }
  // Ten waits of 56 s make 560 simulated seconds, which must cost less than one real second.
  EXPECT_LT(steady_clock::now() - realStart, seconds(1));
  EXPECT_EQ(clock.TickCount(), 1000u + 560000u);
  EXPECT_EQ(clock.Now() - wallStart, milliseconds(560000));
  const auto waits = clock.Waits();
  ASSERT_EQ(waits.size(), 10u);
  EXPECT_EQ(waits[0].startTick, 1000u);
  EXPECT_EQ(waits[0].timeoutMs, 56000u);
  // The tenth wait starts after nine full time-outs: 1000 + 9 * 56000 = 505000.
  EXPECT_EQ(waits[9].startTick, 1000u + 9 * 56000u);
}

TEST(SimulatedClockTest, WaitsGoUnrecordedWhileRecordingIsOff) {
  SimulatedClock clock(SimulatedClock::Mode::AutoAdvance);
  Event event(EventReset::Auto);
  clock.SetRecordWaits(false);
  EXPECT_EQ(WaitForEvent(clock, event, 1000).status, WaitStatus::TimedOut);
  clock.SetRecordWaits(true);
  EXPECT_EQ(WaitForEvent(clock, event, 2000).status, WaitStatus::TimedOut);
  const auto waits = clock.Waits();
  ASSERT_EQ(waits.size(), 1u);
  // The unrecorded wait still moved time: the one entry kept starts at 1000, where the first wait
  // ended.
  EXPECT_EQ(waits[0].startTick, 1000u);
  EXPECT_EQ(waits[0].timeoutMs, 2000u);
}

TEST(SimulatedClockTest, TickCountWrapsAndWaitsStillEnd) {
  // The count starts 0x1000 ticks before it wraps, so a wait of 0x2000 ends beyond the wrap, at
  // 0x1000. Comparing raw tick values would take that deadline for one already past.
  SimulatedClock clock(SimulatedClock::Mode::AutoAdvance, 0xFFFFF000u);
  Event event(EventReset::Auto);
  EXPECT_EQ(WaitForEvent(clock, event, 0x2000).status, WaitStatus::TimedOut);
  EXPECT_EQ(clock.TickCount(), 0x1000u);
}

TEST(SimulatedClockTest, ManualWaitEndsExactlyAtItsDeadline) {
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  Event event(EventReset::Auto);
  auto waiting = std::async(std::launch::async, [&] { return WaitForEvent(clock, event, 10000); });
  // The deadline counts from the tick at which the wait begins. Advancing before the thread has
  // blocked would move it past 10000 and leave the wait hanging at the end.
  ASSERT_TRUE(clock.AwaitBlockedWaiters(1, seconds(5)));
  clock.Advance(9999);
  // One tick short of the deadline the wait must still hold; the 50 ms here are real time, in
  // which an early end would show.
  EXPECT_EQ(waiting.wait_for(milliseconds(50)), std::future_status::timeout);
  clock.Advance(1);
  EXPECT_EQ(waiting.get().status, WaitStatus::TimedOut);
  EXPECT_EQ(clock.TickCount(), 10000u);
}

TEST(SimulatedClockTest, ManualWaitEndsOnSetWithoutMovingTime) {
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  Event stop(EventReset::Manual);
  auto waiting = std::async(std::launch::async, [&] { return WaitForEvent(clock, stop, 60000); });
  ASSERT_TRUE(clock.AwaitBlockedWaiters(1, seconds(5)));
  // Time is not advanced, so only this Set can end the 60000 ms wait.
  stop.Set();
  EXPECT_EQ(waiting.get().status, WaitStatus::Signalled);
  EXPECT_EQ(clock.TickCount(), 0u);
}

TEST(SimulatedClockTest, AdvanceToNextDeadlineStepsToTheEarliestWait) {
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  // With nobody waiting there is no deadline to step to, and the call reports that by returning
  // false.
  EXPECT_FALSE(clock.AdvanceToNextDeadline());
  Event event(EventReset::Auto);
  auto waiting = std::async(std::launch::async, [&] { return WaitForEvent(clock, event, 4000); });
  ASSERT_TRUE(clock.AwaitBlockedWaiters(1, seconds(5)));
  // Moves the clock by exactly the 4000 ticks left to the blocked wait, as the final tick count
  // confirms.
  EXPECT_TRUE(clock.AdvanceToNextDeadline());
  EXPECT_EQ(waiting.get().status, WaitStatus::TimedOut);
  EXPECT_EQ(clock.TickCount(), 4000u);
}

TEST(SimulatedClockTest, SilentDescriptorTimesOutInSimulatedTime) {
  int pipeFds[2];
  ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
  SimulatedClock clock;
  const auto realStart = steady_clock::now();
  // An empty event list is allowed: the wait then depends on the descriptor and the time-out
  // alone. Nothing is written to the pipe, so simulated time runs out.
  EXPECT_EQ(WaitForAny(clock, {}, 2000, {pipeFds[0], POLLIN}).status, WaitStatus::TimedOut);
  EXPECT_EQ(clock.TickCount(), 2000u);
  EXPECT_LT(steady_clock::now() - realStart, seconds(1));
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(SimulatedClockTest, ManualDescriptorWaitSeesDataWrittenLater) {
  int pipeFds[2];
  ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  auto waiting = std::async(std::launch::async,
                            [&] { return WaitForAny(clock, {}, 4000, {pipeFds[0], POLLIN}); });
  // The write must come after the wait has blocked; otherwise the data would be there from the
  // start and the test would not show that a sleeping wait notices it.
  ASSERT_TRUE(clock.AwaitBlockedWaiters(1, seconds(5)));
  ASSERT_EQ(write(pipeFds[1], "x", 1), 1);
  EXPECT_EQ(waiting.get().status, WaitStatus::FdReady);
  EXPECT_EQ(clock.TickCount(), 0u);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(SimulatedClockTest, LocalTimeFollowsSimulatedTimeInTheLocalZone) {
  const char* oldTz = std::getenv("TZ");
  // Copied because the setenv below may invalidate the string getenv returned. Afterwards oldTz
  // only tells whether TZ was set at all.
  const std::string savedTz = oldTz ? oldTz : "";
  // POSIX counts offsets westwards, so -3 means three hours ahead of UTC.
  setenv("TZ", "MSK-3", 1);
  tzset();
  // 2026-03-29 00:59:59.900 UTC is 03:59:59 in UTC+3.
  const std::chrono::system_clock::time_point start{milliseconds(1774745999900)};
  SimulatedClock clock(SimulatedClock::Mode::Manual, 0, start);
  EXPECT_EQ(clock.LocalTime().second, 59);
  // 59.900 s plus 250 ms is 60.150 s, which carries into the minute and the hour: 04:00:00 local
  // time.
  clock.Advance(250);
  const CalendarTime local = clock.LocalTime();
  EXPECT_EQ(local.year, 2026);
  EXPECT_EQ(local.month, 3);
  EXPECT_EQ(local.day, 29);
  EXPECT_EQ(local.hour, 4);
  EXPECT_EQ(local.minute, 0);
  EXPECT_EQ(local.second, 0);
  // Half a second before 1970 UTC: the second is rounded down, not towards zero.
  const CalendarTime beforeEpoch =
      ToLocalCalendarTime(std::chrono::system_clock::time_point{milliseconds(-500)});
  // Rounded down, -500 ms is second -1, or 23:59:59 UTC and 02:59:59 here. Rounding towards zero
  // would give 03:00:00.
  EXPECT_EQ(beforeEpoch.hour, 2);
  EXPECT_EQ(beforeEpoch.second, 59);
  // A TZ that was unset must become unset again, since an empty value is not the same to the C
  // library.
  if (oldTz) {
    setenv("TZ", savedTz.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace tovrik
