/*
 * Checks how events end waits: by reset mode, by name, by position among several events, from
 * another thread and beside a watched descriptor. On a SimulatedClock a tick count still at 0
 * shows that a wait ended on its event and not by running out its time-out. RealClock takes over
 * where real blocking and elapsed time are the point. The test with two waiting threads first lets
 * both block and only then sets the event, so the set meets real waiters.
 */
#include "platform/time/event.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/time/real_clock.h"
#include "platform/time/simulated_clock.h"

namespace tovrik {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// One reset mode and what it means for a second wait: Auto gives up its set state to the first
// wait that passes, Manual keeps it until Reset.
struct ResetCase {
  EventReset reset;
  WaitStatus secondWait;  // after one Set and one successful wait
};

class EventResetTest : public ::testing::TestWithParam<ResetCase> {};

// A time-out of 0 turns each wait into a poll of the event's state, so the whole sequence runs on
// one thread. The order matters: the third wait tells the modes apart only because the second has
// already passed on the same Set.
TEST_P(EventResetTest, SetLetsOneOrAllWaitsThrough) {
  SimulatedClock clock;
  Event event(GetParam().reset);
  EXPECT_EQ(WaitForEvent(clock, event, 0).status, WaitStatus::TimedOut);
  event.Set();
  EXPECT_EQ(WaitForEvent(clock, event, 0).status, WaitStatus::Signalled);
  EXPECT_EQ(WaitForEvent(clock, event, 0).status, GetParam().secondWait);
  event.Reset();
  // After Reset both modes must block again, although Auto was already unset by its successful
  // wait and Manual was still set.
  EXPECT_EQ(WaitForEvent(clock, event, 0).status, WaitStatus::TimedOut);
  EXPECT_EQ(clock.TickCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, EventResetTest,
                         ::testing::Values(ResetCase{EventReset::Auto, WaitStatus::TimedOut},
                                           ResetCase{EventReset::Manual, WaitStatus::Signalled}));

TEST(EventTest, InitiallySetEventPassesAtOnce) {
  SimulatedClock clock;
  Event event(EventReset::Auto, true);
  EXPECT_EQ(WaitForEvent(clock, event, 1000).status, WaitStatus::Signalled);
  EXPECT_EQ(clock.TickCount(), 0u);
}

TEST(EventTest, NamedEventsAreSharedWhileHeld) {
  EXPECT_EQ(Event::OpenNamed("EventTestShared"), nullptr);
  auto first = Event::CreateNamed("EventTestShared", EventReset::Auto);
  // Asks for another mode and an initially set event on purpose: neither may reach the event that
  // already holds the name.
  auto again = Event::CreateNamed("EventTestShared", EventReset::Manual, true);
  EXPECT_EQ(first, again);
  EXPECT_FALSE(again->IsSet()) << "an existing event keeps its state";
  EXPECT_EQ(Event::OpenNamed("EventTestShared"), first);
  EXPECT_EQ(first->Name(), "EventTestShared");
  EXPECT_EQ(Event::OpenNamed("EventTestOther"), nullptr);
  // Both holders must let go before the name is free; the last check would still find the event if
  // either pointer stayed.
  first.reset();
  again.reset();
  EXPECT_EQ(Event::OpenNamed("EventTestShared"), nullptr);
}

TEST(EventTest, LowestSetIndexWins) {
  SimulatedClock clock;
  Event a(EventReset::Auto), b(EventReset::Auto), c(EventReset::Auto);
  b.Set();
  c.Set();
  // The array order decides the winner, not the order of the Set calls: a is unset, so b at index
  // 1 is the lowest one set.
  Event* const events[] = {&a, &b, &c};
  const WaitResult result = WaitForAny(clock, events, 1000);
  EXPECT_EQ(result.status, WaitStatus::Signalled);
  EXPECT_EQ(result.index, 1u);
  // The wait uses up only the event it reports. Had it also reset c, a later wait on c would miss
  // its signal.
  EXPECT_TRUE(c.IsSet());
}

// Two threads blocked on one auto-reset event: each Set lets exactly one through.
TEST(EventTest, AutoResetSetReleasesOneOfTwoWaiters) {
  // In Manual mode time stands still unless the test advances it, so the 10000 ms time-outs below
  // cannot end a wait.
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  Event event(EventReset::Auto);
  const auto wait = [&] { return WaitForEvent(clock, event, 10000).status; };
  auto first = std::async(std::launch::async, wait);
  auto second = std::async(std::launch::async, wait);
  // Both threads must be blocked before the Set, or the test would not show that one Set wakes
  // just one of two sleepers.
  ASSERT_TRUE(clock.AwaitBlockedWaiters(2, std::chrono::seconds(5)));
  event.Set();
  const auto isDone = [](std::future<WaitStatus>& wait) {
    return wait.wait_for(milliseconds(0)) == std::future_status::ready;
  };
  const auto firstDone = [&] { return isDone(first); };
  const auto secondDone = [&] { return isDone(second); };
  const auto giveUp = steady_clock::now() + std::chrono::seconds(5);
  // Ends as soon as either wait is through, with a real-time limit of 5 s so that a lost wake-up
  // fails the test here.
  while (!firstDone() && !secondDone() && steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(milliseconds(1));
  }
  // Gives a wrongly released second waiter time to finish; without this pause the check below
  // could pass too early.
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_NE(firstDone(), secondDone()) << "exactly one wait passes";
  // The released waiter took the set state with it, so the second waiter needs the Set that
  // follows.
  EXPECT_FALSE(event.IsSet());
  event.Set();
  EXPECT_EQ(first.get(), WaitStatus::Signalled);
  EXPECT_EQ(second.get(), WaitStatus::Signalled);
  EXPECT_EQ(clock.TickCount(), 0u);
}

TEST(EventTest, NullEventFails) {
  SimulatedClock clock;
  Event a(EventReset::Auto, true);
  // The set event comes first, yet the null one after it must still make the wait fail: a bad list
  // outranks a signal.
  Event* const events[] = {&a, nullptr};
  EXPECT_EQ(WaitForAny(clock, events, 1000).status, WaitStatus::Failed);
}

// A set from another thread must end a long real wait at once, whether the
// wait is on events only or also on a descriptor that stays silent.
TEST(EventTest, SetFromAnotherThreadEndsALongRealWaitPromptly) {
  int pipeFds[2];
  ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
  // The first round watches no descriptor, the second the read end of a pipe to which nothing is
  // written, so only stop can end either wait.
  for (const FdWatch watch : {FdWatch{}, FdWatch{pipeFds[0], POLLIN}}) {
    RealClock clock;
    Event wakeup(EventReset::Auto);
    Event stop(EventReset::Manual);
    Event* const events[] = {&wakeup, &stop};
    const auto start = steady_clock::now();
    std::thread stopper([&] {
      std::this_thread::sleep_for(milliseconds(50));
      stop.Set();
    });
    const WaitResult result = WaitForAny(clock, events, 60000, watch);
    // Joined before the round ends, because the thread refers to stop, which is local to the
    // round.
    stopper.join();
    EXPECT_EQ(result.status, WaitStatus::Signalled);
    EXPECT_EQ(result.index, 1u);
    // Far above the 50 ms delay and far below the 60000 ms time-out, so a slow machine passes but
    // a missed wake-up does not.
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
  }
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(EventTest, ReadyDescriptorEndsTheWaitUnlessAnEventIsSet) {
  int pipeFds[2];
  ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
  // The byte is never read, so the descriptor stays ready through both waits on both clocks.
  ASSERT_EQ(write(pipeFds[1], "x", 1), 1);
  RealClock real;
  SimulatedClock simulated;
  for (Clock* clock : {static_cast<Clock*>(&real), static_cast<Clock*>(&simulated)}) {
    Event stop(EventReset::Manual);
    Event* const events[] = {&stop};
    const WaitResult ready = WaitForAny(*clock, events, 60000, {pipeFds[0], POLLIN});
    EXPECT_EQ(ready.status, WaitStatus::FdReady);
    EXPECT_TRUE(ready.revents & POLLIN);
    stop.Set();
    // Both are ready now, and the event must win over the descriptor.
    EXPECT_EQ(WaitForAny(*clock, events, 60000, {pipeFds[0], POLLIN}).status,
              WaitStatus::Signalled);
  }
  EXPECT_EQ(simulated.TickCount(), 0u);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

// Time-outs count whole ticks of the clock, so the wait is checked on its ticks:
// measured on a finer clock it may end just under 100 ms after a tick began.
TEST(EventTest, RealWaitTimesOutAfterItsTimeOut) {
  RealClock clock;
  Event event(EventReset::Auto);
  const std::uint32_t start = clock.TickCount();
  EXPECT_EQ(WaitForEvent(clock, event, 100).status, WaitStatus::TimedOut);
  // The unsigned difference stays right even if the tick count wraps between the two readings.
  EXPECT_GE(clock.TickCount() - start, 100u);
}

}  // namespace
}  // namespace tovrik
