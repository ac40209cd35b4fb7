/*
 * Drives ReminderShell through a notifier and checks where the reminders end up: on a notification
 * server on the test's bus, or in the shell's own window when there is none. Tests start and kill
 * the server to force the move between the two. What the shell is built from, such as the bus
 * connection or the smartphone flag, has to be set before MakeNotifier. Effects that come over the
 * bus or from another thread need WaitFor, while those of a direct call are checked at once.
 */
#include "app/reminder_shell.h"

#include <QLabel>
#include <QPushButton>
#include <thread>

#include "tests/app/notification_bus_fixture.h"

namespace tovrik {
namespace {

using testing_support::NotificationBusFixture;
using Commands = std::vector<std::pair<int, std::intptr_t>>;

class ReminderShellTest : public NotificationBusFixture<ReminderShell> {
 protected:
  ReminderWindow& Window() { return shell->Window(); }

  // The widgets of the rows the window lists now (replaced ones may linger
  // hidden until they are deleted).
  template <class Widget>
  std::vector<Widget*> Listed() {
    std::vector<Widget*> listed;
    for (Widget* widget : Window().findChildren<Widget*>()) {
      // Asks whether the widget would show if the window did, so rows still count while the window
      // itself is hidden.
      if (widget->isVisibleTo(&Window())) listed.push_back(widget);
    }
    return listed;
  }

  QStringList ListedTexts() {
    QStringList texts;
    for (QLabel* label : Listed<QLabel>()) texts.append(label->text());
    return texts;
  }

  // The entries the server shows, by their actions.
  QStringList ServerActions() {
    QStringList actions;
    for (const auto& [id, shown] : server->Open()) actions.append(shown.actions.value(0));
    // Sorted so that comparisons don't depend on the order in which the server keeps its entries.
    actions.sort();
    return actions;
  }
};

TEST_F(ReminderShellTest, WithoutAServiceTheWindowListsTheRowsAndItsButtonsPostTheCommand) {
  MakeNotifier();
  notifier->Add("Дом", "Купить <хлеб>", 42);
  notifier->Add("Работа", "b", 7);

  EXPECT_FALSE(shell->OnService());
  EXPECT_TRUE(shell->Exists(CLASS_ID, BUBBLE));
  ASSERT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowTitle(), "Tovrik");
  EXPECT_TRUE(Window().windowFlags() & Qt::WindowStaysOnTopHint);
  // The labels hold markup, so the angle brackets of the user's text must come out escaped, or
  // "<хлеб>" would be taken for a tag.
  EXPECT_EQ(ListedTexts(), QStringList({"<b>Дом</b> в 42 метрах - Купить &lt;хлеб&gt;",
                                        "<b>Работа</b> в 7 метрах - b"}));
  const auto buttons = Listed<QPushButton>();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1]->text(), "Выполнить");
  buttons[1]->click();
  // Reminders are numbered from 20000 in the order they were added, so the second row's button
  // posts 20001.
  EXPECT_EQ(sink.commands, (Commands{{20001, 20000}}));

  notifier->Remove(20001);
  EXPECT_EQ(ListedTexts(), QStringList({"<b>Дом</b> в 42 метрах - Купить &lt;хлеб&gt;"}));
  // Taking away the last reminder must also hide the window and end the bubble, not leave an empty
  // list behind.
  notifier->Remove(20000);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(shell->Exists(CLASS_ID, BUBBLE));
}

TEST_F(ReminderShellTest, WithoutAnyBusTheWindowShowsThemToo) {
  // Replaces the fixture's connection before the shell is made; nothing listens at this path, so
  // the shell starts with no bus at all.
  client = QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "tovrik-test-no-bus");
  MakeNotifier();
  notifier->Add("A", "a", 1);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(ListedTexts().size(), 1);
  QDBusConnection::disconnectFromBus("tovrik-test-no-bus");
}

// The evaluation raises reminders on the worker thread.
TEST_F(ReminderShellTest, RemindersRaisedOnAnotherThreadReachTheWindowAndTheService) {
  MakeNotifier();
  // The thread is joined at once, so the calls are over before the checks; the rows may still need
  // the event loop, since widgets belong to the interface thread.
  std::thread([&] {
    notifier->Add("A", "a", 1);
    notifier->Add("B", "b", 2);
  }).join();
  ASSERT_TRUE(WaitFor([&] { return ListedTexts().size() == 2; }));

  StartServer();
  ASSERT_TRUE(WaitFor([&] { return shell->OnService(); }));
  // With the service present, C must be on the server as soon as the thread has ended, next to A
  // and B, which moved there from the window.
  std::thread([&] { notifier->Add("C", "c", 3); }).join();
  EXPECT_EQ(ServerActions(), QStringList({"cmd:20000", "cmd:20001", "cmd:20002"}));
  ASSERT_TRUE(WaitFor([&] { return !Window().isVisible(); }));
}

TEST_F(ReminderShellTest, SmartphoneRemindersWithoutAServiceAreListedUntilTakenNoteOf) {
  // Must be set before MakeNotifier to take effect on the shell under test.
  smartphone = true;
  MakeNotifier();
  const int first = notifier->Add("Дом", "Купить <хлеб>", 42);
  const int second = notifier->Add("Работа", "Сдать отчёт", 7);

  // Here Add returns the notice's handle, counted up from FIRST_NOTICE_HANDLE, and not a command
  // number from 20000 on.
  EXPECT_EQ(first, ReminderShell::FIRST_NOTICE_HANDLE);
  EXPECT_EQ(second, ReminderShell::FIRST_NOTICE_HANDLE + 1);
  ASSERT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowTitle(), "Tovrik");
  EXPECT_EQ(ListedTexts(), QStringList({"<b>Купить &lt;хлеб&gt;</b><br>Дом in 42 meters",
                                        "<b>Сдать отчёт</b><br>Работа in 7 meters"}));
  auto buttons = Listed<QPushButton>();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->text(), "OK");
  buttons[0]->click();
  EXPECT_EQ(ListedTexts().size(), 1);
  // The buttons are looked up again because the list has changed since the first click and the old
  // pointers may belong to replaced rows.
  Listed<QPushButton>()[0]->click();
  EXPECT_FALSE(Window().isVisible());
  // OK just takes the row off the list; it must not carry out the reminder's command.
  EXPECT_TRUE(sink.commands.empty());
}

TEST_F(ReminderShellTest, WindowClosedByTheUserIsShownAgainAtTheNextRefresh) {
  MakeNotifier();
  notifier->Add("A", "a", 1);
  // Closing the window ends the bubble but not the reminder, which the notifier still holds and
  // brings back on Refresh.
  Window().close();
  ASSERT_FALSE(shell->Exists(CLASS_ID, BUBBLE));

  notifier->Refresh(false);

  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(ListedTexts().size(), 1);
}

// The service is missing at first, comes, then dies in the middle of an update,
// and comes back: the reminders follow it and none is lost.
TEST_F(ReminderShellTest, RemindersFollowTheServiceAsItComesAndGoes) {
  MakeNotifier();
  notifier->Add("A", "a", 1);
  notifier->Add("B", "b", 2);
  ASSERT_EQ(ListedTexts().size(), 2);

  StartServer();
  ASSERT_TRUE(WaitFor([&] { return shell->OnService(); }));
  EXPECT_EQ(ServerActions(), QStringList({"cmd:20000", "cmd:20001"}));
  EXPECT_FALSE(Window().isVisible());

  notifier->Add("C", "c", 3);
  EXPECT_EQ(server->Open().size(), 3u);

  KillServer();  // the shell has not heard of it yet
  // This is the first call to meet the dead server. It must fall back within the call itself, so
  // the next lines expect all four rows without waiting, including the three that were on the
  // server.
  notifier->Add("D", "d", 4);
  EXPECT_FALSE(shell->OnService());
  EXPECT_EQ(ListedTexts().size(), 4);
  EXPECT_TRUE(Window().isVisible());

  StartServer();
  ASSERT_TRUE(WaitFor([&] { return shell->OnService(); }));
  // The new server knows nothing of the old entries, so all four must be sent again, with their
  // command numbers unchanged.
  EXPECT_EQ(ServerActions(), QStringList({"cmd:20000", "cmd:20001", "cmd:20002", "cmd:20003"}));
  EXPECT_FALSE(Window().isVisible());

  // 20002 is C, the third reminder added; it is looked up by command because the server's own ID
  // for it may differ after the restart.
  server->Invoke(ServerIdOf(20002), "cmd:20002");
  ASSERT_TRUE(WaitFor([&] { return !sink.commands.empty(); }));
  EXPECT_EQ(sink.commands, (Commands{{20002, 20000}}));
}

TEST_F(ReminderShellTest, ServiceGoingAwayBetweenUpdatesMovesTheRemindersToTheWindow) {
  StartServer();
  MakeNotifier();
  notifier->Add("A", "a", 1);
  notifier->Add("B", "b", 2);
  ASSERT_TRUE(shell->OnService());

  KillServer();
  notifier->Remove(20000);  // only closes a notification: nothing tells it the service is gone

  // The loss is noticed as the event loop runs, not by the Remove call. A, number 20000, must not
  // come back with the move, so B alone is listed.
  ASSERT_TRUE(WaitFor([&] { return !shell->OnService(); }));
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(ListedTexts(), QStringList({"<b>B</b> в 2 метрах - b"}));
  EXPECT_TRUE(shell->Exists(CLASS_ID, BUBBLE));
}

}  // namespace
}  // namespace tovrik
