#include "app/core/hand_over_shell.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "reminder/reminder_notifier.h"
#include "tests/support/fake_notification_shell.h"
#include "tests/support/fake_registry.h"

namespace tovrik {
namespace {

using Op = FakeNotificationShell::Op;

// The interface thread's event loop, reduced to a queue of steps.
class StepQueue {
 public:
  void Post(std::function<void()> step) {
    std::lock_guard lock(mutex_);
    steps_.push_back(std::move(step));
    posted_.notify_one();
  }

  // Runs steps until `done` holds after one, waiting for them as they come.
  void RunUntil(const std::function<bool()>& done) {
    for (;;) {
      std::function<void()> step;
      {
        std::unique_lock lock(mutex_);
        posted_.wait(lock, [&] { return !steps_.empty(); });
        step = std::move(steps_.front());
        steps_.pop_front();
      }
      step();
      if (done()) return;
    }
  }

  void RunPending() {
    for (;;) {
      std::function<void()> step;
      {
        std::lock_guard lock(mutex_);
        if (steps_.empty()) return;
        step = std::move(steps_.front());
        steps_.pop_front();
      }
      step();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> steps_;
};

class HandOverShellTest : public ::testing::Test {
 protected:
  StepQueue loop;
  FakeNotificationShell target;
  HandOverShell shell{target, [this](std::function<void()> step) { loop.Post(std::move(step)); }};
  FakeRegistry registry;
};

// The worker raises and withdraws reminders while the interface thread takes
// the steps as they come: the target is touched on the interface thread only,
// and ends holding what the notifier wanted last.
TEST_F(HandOverShellTest, WorkerAndInterfaceThreadMeetOnlyInTheShell) {
  constexpr int REMINDERS = 300;
  ReminderNotifier notifier(shell, registry);
  notifier.Init(nullptr, "", "Tovrik");
  std::atomic<bool> workerDone = false;
  std::thread worker([&] {
    for (int i = 0; i < REMINDERS; ++i) {
      const int id = notifier.Add("Дом", "задача " + std::to_string(i), i);
      if (i % 3 == 0) notifier.Remove(id);
    }
    workerDone = true;
    loop.Post([] {});  // wakes the loop for its last look
  });
  loop.RunUntil([&] { return workerDone.load(); });
  worker.join();
  loop.RunPending();

  const Bubble* held = target.Find(ReminderNotifier::CLASS_ID, ReminderNotifier::NOTIFICATION_ID);
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->rows.size(), static_cast<std::size_t>(REMINDERS - REMINDERS / 3));
  EXPECT_EQ(held->rows.back().taskText, "задача " + std::to_string(REMINDERS - 1));
  EXPECT_LE(target.calls.size(), static_cast<std::size_t>(REMINDERS * 2))
      << "calls made in a row collapse into one step";
  notifier.Clear();
}

}  // namespace
}  // namespace tovrik
