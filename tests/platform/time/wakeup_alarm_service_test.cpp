/*
 * Checks a service that keeps a table of due times and, when one comes, sets the event named in
 * that entry's text. Tests create the named event first and hold it, arm a notification, then wait
 * on the event with a real clock. The table can live in a state file, which outlasts the service
 * object, or in memory. Firing leaves an entry in the table; Clear takes it out. Two further tests
 * check that the service's thread sleeps through arming and clearing, and that it works without
 * the capability to wake the system.
 */
#include "platform/time/wakeup_alarm_service.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <thread>

#include "platform/time/event.h"
#include "platform/time/real_clock.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/thread_activity.h"

namespace tovrik {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using std::chrono::system_clock;

// Gives a test its own scratch folder for the state file, so entries and handles from one test do
// not reach another.
class WakeupAlarmServiceTest : public ::testing::Test {
 protected:
  std::filesystem::path StateFile() const { return folder_.File("wakeup-alarms"); }

  // The prefix marks a text as naming an event to set; a text without it, such as "other", is just
  // kept and listed.
  static std::string TextFor(const std::string& event) { return NAMED_EVENT_PREFIX + event; }

  testing_support::ScratchFolder folder_;
  RealClock clock_;
};

// The one real wait of these tests: a notification a few hundred ms ahead.
TEST_F(WakeupAlarmServiceTest, DueNotificationSetsItsNamedEventAndStaysListed) {
  WakeupAlarmService alarms(StateFile());
  auto event = Event::CreateNamed("AlarmServiceFires", EventReset::Auto);
  const auto start = steady_clock::now();
  const auto handle =
      alarms.Arm(TextFor("AlarmServiceFires"), system_clock::now() + milliseconds(300));
  ASSERT_TRUE(handle);
  EXPECT_EQ(WaitForEvent(clock_, *event, 5000).status, WaitStatus::Signalled);
  // The lower bound is 50 ms under the 300 ms asked for, since the due time is on the system clock
  // and the measurement on the steady one.
  EXPECT_GE(steady_clock::now() - start, milliseconds(250));
  ASSERT_EQ(alarms.List()->size(), 1u);
  EXPECT_TRUE(alarms.Clear(*handle));
  EXPECT_TRUE(alarms.List()->empty());
}

TEST_F(WakeupAlarmServiceTest, PastDueNotificationFiresAtOnceAndClearedOneNever) {
  WakeupAlarmService alarms(StateFile());
  auto late = Event::CreateNamed("AlarmServiceLate", EventReset::Auto);
  auto cleared = Event::CreateNamed("AlarmServiceCleared", EventReset::Auto);
  const auto handle =
      alarms.Arm(TextFor("AlarmServiceCleared"), system_clock::now() + milliseconds(200));
  ASSERT_TRUE(handle);
  // Cleared well before its due time, 200 ms after arming, so a later signal could only come from
  // an entry that was not really removed.
  ASSERT_TRUE(alarms.Clear(*handle));
  ASSERT_TRUE(alarms.Arm(TextFor("AlarmServiceLate"), system_clock::now() - milliseconds(1000)));
  EXPECT_EQ(WaitForEvent(clock_, *late, 2000).status, WaitStatus::Signalled);
  // Waiting 400 ms more outlasts the cleared entry's due time, so the time-out proves that it did
  // not fire.
  EXPECT_EQ(WaitForEvent(clock_, *cleared, 400).status, WaitStatus::TimedOut);
}

TEST_F(WakeupAlarmServiceTest, EarlierRunsNotificationsAreListedAndClearedButNeverFired) {
  auto event = Event::CreateNamed("AlarmServiceLeftover", EventReset::Auto);
  // Cut to whole milliseconds so that the exact comparison with the listed time does not hang on
  // finer digits.
  const auto due = system_clock::time_point(
      std::chrono::floor<milliseconds>(system_clock::now() + milliseconds(200)));
  std::uint32_t earlierHandle = 0;
  {
    // The inner scope ends this service before the next one opens the same file, which stands for
    // a restart of the program.
    WakeupAlarmService earlierRun(StateFile());
    // A refused Arm becomes 0, which the assertion below tells apart from a real handle.
    earlierHandle = earlierRun.Arm(TextFor("AlarmServiceLeftover"), due).value_or(0);
    ASSERT_NE(earlierHandle, 0u);
  }
  WakeupAlarmService alarms(StateFile());
  const auto listed = alarms.List();
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ((*listed)[0].handle, earlierHandle);
  EXPECT_EQ((*listed)[0].application, TextFor("AlarmServiceLeftover"));
  EXPECT_EQ((*listed)[0].due, due);
  // Numbering goes on from the state file: a restart at the first number could give two entries
  // the same handle.
  EXPECT_EQ(alarms.Arm("other", due), earlierHandle + 1) << "handles are not reused";
  // The event is still held and 500 ms outlasts the due time, so a leftover that fired would be
  // noticed.
  EXPECT_EQ(WaitForEvent(clock_, *event, 500).status, WaitStatus::TimedOut);
  EXPECT_TRUE(alarms.Clear(earlierHandle));
  // The second Clear finds nothing and says so. The entry armed as "other" must remain.
  EXPECT_FALSE(alarms.Clear(earlierHandle));
  ASSERT_EQ(alarms.List()->size(), 1u);
}

// This process's thread of that name, once it has named itself; 0 for none.
pid_t ThreadNamed(const std::string& name) {
  // A new thread may not have set its name yet, so the search repeats every 10 ms, up to 200
  // times, about two seconds.
  for (int tries = 0; tries < 200; ++tries) {
    for (const auto& [tid, activity] : testing_support::ThreadsOf()) {
      if (activity.name == name) return tid;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  return 0;
}

// The service's thread, once it sleeps again: its switches so far.
long SwitchesOnceAsleep(pid_t thread) {
  const std::string stat = "/proc/self/task/" + std::to_string(thread) + "/stat";
  // A thread that was just woken may not have run yet and would still look asleep; the pause lets
  // it run and settle before its state is read.
  std::this_thread::sleep_for(milliseconds(50));
  for (int tries = 0; tries < 200; ++tries) {
    std::string fields;
    std::getline(std::ifstream(stat), fields);
    // The thread name stands in parentheses and may itself hold spaces or a closing parenthesis,
    // so the search starts from the last one. The state letter follows after one space; S means
    // sleeping.
    if (fields.substr(fields.rfind(')') + 2, 1) == "S") {
      return testing_support::ThreadsOf().at(thread).switches;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  // No sleep seen in about two seconds. A real switch count is not negative, so -1 cannot be
  // mistaken for one.
  return -1;
}

// An idle program arms and clears a pause's notification over and over; its
// thread must sleep through that until one is due.
TEST_F(WakeupAlarmServiceTest, ArmingAndClearingLeaveTheThreadAsleep) {
  WakeupAlarmService alarms(StateFile());
  const pid_t thread = ThreadNamed(ALARM_THREAD_NAME);
  ASSERT_NE(thread, 0) << "no thread named " << ALARM_THREAD_NAME;
  const long before = SwitchesOnceAsleep(thread);
  for (int pause = 0; pause < 5; ++pause) {
    // Due in an hour, so nothing in the loop gives the thread a reason to wake.
    const auto handle = alarms.Arm(TextFor("AlarmServicePause"), system_clock::now() + std::chrono::hours(1));
    ASSERT_TRUE(handle);
    ASSERT_TRUE(alarms.Clear(*handle));
  }
  // An unchanged count means the thread was not scheduled even once during five rounds of Arm and
  // Clear.
  EXPECT_EQ(SwitchesOnceAsleep(thread), before);
  // Shows that the thread was asleep and not stuck: a notification that does come due still gets
  // through.
  auto event = Event::CreateNamed("AlarmServiceAfterPauses", EventReset::Auto);
  ASSERT_TRUE(alarms.Arm(TextFor("AlarmServiceAfterPauses"), system_clock::now() + milliseconds(100)));
  EXPECT_EQ(WaitForEvent(clock_, *event, 2000).status, WaitStatus::Signalled);
}

TEST_F(WakeupAlarmServiceTest, RefusesWhatItCannotKeep) {
  // A directory in place of the state file makes it impossible to read or write the table.
  std::filesystem::create_directory(StateFile());
  WakeupAlarmService unwritable(StateFile());
  const auto due = system_clock::now() + std::chrono::hours(1);
  EXPECT_FALSE(unwritable.Arm("x", due));
  // A table that cannot be read gives no list at all, which callers can tell from an empty one.
  EXPECT_FALSE(unwritable.List());
  EXPECT_FALSE(unwritable.Clear(1));

  WakeupAlarmService alarms(folder_.File("other-state"));
  EXPECT_FALSE(alarms.Arm("line\nbreak", due));
  EXPECT_FALSE(alarms.Clear(42));
  EXPECT_EQ(alarms.Resolution(), 10000u);
}

TEST_F(WakeupAlarmServiceTest, WithoutAStateFileTheTableLivesInMemory) {
  WakeupAlarmService alarms(std::nullopt);
  auto event = Event::CreateNamed("AlarmServiceMemory", EventReset::Auto);
  // Due at once, so it fires while the second entry, an hour ahead, stays pending.
  const auto first = alarms.Arm(TextFor("AlarmServiceMemory"), system_clock::now());
  const auto second = alarms.Arm("other", system_clock::now() + std::chrono::hours(1));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(WaitForEvent(clock_, *event, 2000).status, WaitStatus::Signalled);
  EXPECT_TRUE(alarms.Clear(*first));
  const auto listed = alarms.List();
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ((*listed)[0].handle, *second);
  EXPECT_FALSE(std::filesystem::exists(StateFile()));
}

// Without CAP_WAKE_ALARM the service falls back to CLOCK_REALTIME and still
// fires. Run in a child that drops the capability (a no-op when not root).
TEST(WakeupAlarmServiceFallbackTest, FiresWithoutTheRightToWakeTheSystem) {
  // The capability is dropped in a child so that the test process keeps its own rights for the
  // tests that follow.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    // The current sets are read first and written back with one bit changed, so the other
    // capabilities stay as they are.
    syscall(SYS_capget, &header, data);
    // Each element holds 32 capabilities. CAP_WAKE_ALARM is 35, so this clears bit 3 of the second
    // element.
    data[CAP_WAKE_ALARM / 32].effective &= ~(1u << (CAP_WAKE_ALARM % 32));
    syscall(SYS_capset, &header, data);
    // Makes sure the fallback is really needed: unless the alarm timer is refused with EPERM, the
    // child leaves with 2 and the test fails.
    if (timerfd_create(CLOCK_REALTIME_ALARM, 0) >= 0 || errno != EPERM) _exit(2);
    // Created only after the drop, because a new thread takes its capabilities from the thread
    // that starts it.
    WakeupAlarmService alarms(std::nullopt);
    auto event = Event::CreateNamed("AlarmServiceFallback", EventReset::Auto);
    RealClock clock;
    const bool armed = alarms.Arm(NAMED_EVENT_PREFIX + "AlarmServiceFallback",
                                  system_clock::now() + milliseconds(100))
                           .has_value();
    // _exit ends the child without running destructors or the exit handlers inherited from the
    // test program. The code is 0 if the event fired, otherwise 1.
    _exit(armed && WaitForEvent(clock, *event, 3000).status == WaitStatus::Signalled ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code, so this is checked before the code is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the alarm clock could still be used";
}

}  // namespace
}  // namespace tovrik
