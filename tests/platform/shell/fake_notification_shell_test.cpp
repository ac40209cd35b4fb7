#include "tests/support/fake_notification_shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrik {
namespace {

class RecordingSink final : public CommandSink {
 public:
  void PostCommand(int command, std::intptr_t lParam) override {
    posted.push_back(std::to_string(command) + "," + std::to_string(lParam));
  }
  std::vector<std::string> posted;
};

Bubble MakeBubble(CommandSink* sink) {
  Bubble bubble;
  bubble.classId = "{class}";
  bubble.notificationId = 7;
  bubble.flags = 0x90;
  bubble.sink = sink;
  bubble.html = "<input type=button name='cmd:31' value='ok'>";
  return bubble;
}

// The notifier's tests rely on the fake answering like a shell that lost a
// bubble: no update in place, no presses, gone from the query.
TEST(FakeNotificationShell, HoldsOneBubblePerClassAndIdUntilRemovedOrDismissed) {
  FakeNotificationShell shell;
  RecordingSink sink;
  EXPECT_FALSE(shell.Exists("{class}", 7));
  Bubble update = MakeBubble(&sink);
  update.html = "<p>";
  update.rows = {{31, "Дом", 5, "хлеб"}};
  update.flags = 0x91;
  EXPECT_FALSE(shell.Update(update));

  ASSERT_TRUE(shell.Show(MakeBubble(&sink)));
  EXPECT_TRUE(shell.Exists("{class}", 7));
  EXPECT_FALSE(shell.Exists("{class}", 8));
  EXPECT_FALSE(shell.Exists("{other}", 7));
  EXPECT_TRUE(shell.Update(update));
  EXPECT_EQ(shell.Find("{class}", 7)->html, "<p>");
  EXPECT_EQ(shell.Find("{class}", 7)->rows, update.rows);
  EXPECT_EQ(shell.Find("{class}", 7)->flags, 0x91u);

  shell.Dismiss("{class}", 7);
  EXPECT_FALSE(shell.Exists("{class}", 7));
  EXPECT_FALSE(shell.Update(update));
  ASSERT_EQ(shell.calls.size(), 4u);  // dismissal is the user's, not a call
  EXPECT_EQ(shell.calls[3].op, FakeNotificationShell::Op::UPDATE);
}

TEST(FakeNotificationShell, PressReachesTheSinkOnlyForAButtonTheBubbleShows) {
  FakeNotificationShell shell;
  RecordingSink sink;
  EXPECT_FALSE(shell.Press("{class}", 7, 31));
  shell.Show(MakeBubble(&sink));

  EXPECT_FALSE(shell.Press("{class}", 7, 3));
  EXPECT_TRUE(shell.Press("{class}", 7, 31));
  EXPECT_EQ(sink.posted, std::vector<std::string>{"31,7"});

  shell.Remove("{class}", 7);
  EXPECT_FALSE(shell.Press("{class}", 7, 31));
}

}  // namespace
}  // namespace tovrik
