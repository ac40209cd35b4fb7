/*
 * Checks how PostedNotificationShell gathers calls and hands them to the shell behind it when the
 * event loop runs. The fixture puts it in front of a fake that logs what reaches it. A test makes
 * its calls, runs processEvents and then compares the logged operations, flags and text, so
 * nothing may be expected in the log before that step.
 */
#include "app/posted_notification_shell.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "tests/app/test_application.h"
#include <thread>

#include "tests/support/fake_notification_shell.h"
#include "reminder/reminder_notifier.h"

namespace tovrik {
namespace {

using Op = FakeNotificationShell::Op;
constexpr const char* CLASS_ID = ReminderNotifier::CLASS_ID;
constexpr int ID = ReminderNotifier::NOTIFICATION_ID;
constexpr std::uint32_t POP_UP = ReminderNotifier::POP_UP_FLAGS;
constexpr std::uint32_t QUIET = ReminderNotifier::UPDATE_FLAGS;

// The class and ID are fixed, so all bubbles made here stand for the same notification and differ
// in text and flags alone.
Bubble BubbleWith(const std::string& html, std::uint32_t flags = POP_UP) {
  Bubble bubble;
  bubble.classId = CLASS_ID;
  bubble.notificationId = ID;
  bubble.flags = flags;
  bubble.html = html;
  return bubble;
}

class PostedShellTest : public ::testing::Test {
 protected:
  // Members are built in this order: the application comes before the other Qt objects, and the
  // target and context exist before the shell that refers to them. Destruction runs in reverse.
  QApplication& application_ = testing_support::TestApplication();
  FakeNotificationShell target_;
  QObject context_;
  PostedNotificationShell shell_{target_, &context_};
};

TEST_F(PostedShellTest, CallsFromTheWorkerRunOnTheInterfaceThreadAsOneStep) {
  std::thread worker([this] {
    shell_.Show(BubbleWith("one"));
    shell_.Update(BubbleWith("two", POP_UP));
    EXPECT_TRUE(shell_.Exists(CLASS_ID, ID)) << "what was asked for, at once";
  });
  // After the join both calls have been made and the log can be read without a race.
  worker.join();
  EXPECT_TRUE(target_.calls.empty()) << "nothing reaches the desktop from the worker's thread";
  QApplication::processEvents();
  // Show("one") followed by Update("two") arrives as a single SHOW carrying "two"; the first text
  // is never seen by the target.
  ASSERT_EQ(target_.calls.size(), 1u);
  EXPECT_EQ(target_.calls[0].op, Op::SHOW);
  EXPECT_EQ(target_.calls[0].html, "two");
}

TEST_F(PostedShellTest, KeepsTheOrderOfTheCalls) {
  struct Case {
    const char* name;
    std::function<void(NotificationShell&)> calls;
    std::vector<Op> expected;
    std::string html;  // of the bubble the desktop holds after; "" for none
  };
  // The last call decides: a bubble removed before the loop runs leaves just REMOVE, and one shown
  // after a removal leaves just SHOW. The first case ends with no bubble, so the second starts
  // from none.
  const Case cases[]{
      {"shown then removed", [](NotificationShell& s) {
         s.Show(BubbleWith("a"));
         s.Remove(CLASS_ID, ID);
       }, {Op::REMOVE}, ""},
      {"removed then shown", [](NotificationShell& s) {
         s.Remove(CLASS_ID, ID);
         s.Show(BubbleWith("b"));
       }, {Op::SHOW}, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target_.calls.clear();
    c.calls(shell_);
    QApplication::processEvents();
    std::vector<Op> ops;
    for (const auto& call : target_.calls) ops.push_back(call.op);
    EXPECT_EQ(ops, c.expected);
    const Bubble* held = target_.Find(CLASS_ID, ID);
    EXPECT_EQ(held ? held->html : "", c.html);
  }
}

TEST_F(PostedShellTest, QuietUpdatesStayQuietAndALostBubbleComesBack) {
  // Puts a bubble on the desktop first, so the quiet change below has something to update and
  // stays an UPDATE.
  shell_.Show(BubbleWith("a"));
  QApplication::processEvents();
  target_.calls.clear();
  shell_.Update(BubbleWith("b", QUIET));
  QApplication::processEvents();
  ASSERT_EQ(target_.calls.size(), 1u);
  EXPECT_EQ(target_.calls[0].op, Op::UPDATE);
  EXPECT_EQ(target_.calls[0].flags, QUIET);

  target_.Dismiss(CLASS_ID, ID);  // the user closed it on the desktop
  target_.calls.clear();
  // The same quiet update now finds no bubble, so it must arrive as a SHOW, with the pop-up flags
  // in place of the quiet ones it was given.
  shell_.Update(BubbleWith("c", QUIET));
  QApplication::processEvents();
  ASSERT_EQ(target_.calls.size(), 1u);
  EXPECT_EQ(target_.calls[0].op, Op::SHOW);
  EXPECT_EQ(target_.calls[0].flags, POP_UP) << "a new bubble always pops up";
  EXPECT_EQ(target_.calls[0].html, "c");
}

}  // namespace
}  // namespace tovrik
