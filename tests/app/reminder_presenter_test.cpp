#include "app/reminder_presenter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <thread>

#include "app/posted_notification_shell.h"

#include "tests/app/notification_bus_fixture.h"

namespace tovrik {
namespace {

using testing_support::NotificationBusFixture;
using Commands = std::vector<std::pair<int, std::intptr_t>>;

class ReminderPresenterTest : public NotificationBusFixture<ReminderPresenter> {
 protected:
  ReminderWindow& Window() { return shell->Window(); }

  // The widgets of the rows the window lists now (replaced ones may linger
  // hidden until they are deleted).
  template <class Widget>
  std::vector<Widget*> Listed() {
    std::vector<Widget*> listed;
    for (Widget* widget : Window().findChildren<Widget*>()) {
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
    actions.sort();
    return actions;
  }
};

TEST_F(ReminderPresenterTest, WithoutAServiceTheWindowListsTheRowsAndItsButtonsPostTheCommand) {
  MakeNotifier();
  notifier->Add("Дом", "Купить <хлеб>", 42);
  notifier->Add("Работа", "b", 7);

  ASSERT_TRUE(WaitFor([&] { return Window().isVisible(); }));
  EXPECT_FALSE(shell->OnService());
  EXPECT_TRUE(shell->Exists(CLASS_ID, BUBBLE));
  EXPECT_EQ(Window().windowTitle(), "Tovrik");
  EXPECT_TRUE(Window().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(ListedTexts(), QStringList({"<b>Дом</b> в 42 метрах - Купить &lt;хлеб&gt;",
                                        "<b>Работа</b> в 7 метрах - b"}));
  const auto buttons = Listed<QPushButton>();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1]->text(), "Выполнить");
  buttons[1]->click();
  EXPECT_EQ(sink.commands, (Commands{{20001, 20000}}));

  notifier->Remove(20001);
  EXPECT_EQ(ListedTexts(), QStringList({"<b>Дом</b> в 42 метрах - Купить &lt;хлеб&gt;"}));
  notifier->Remove(20000);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(shell->Exists(CLASS_ID, BUBBLE));
}

TEST_F(ReminderPresenterTest, WithoutAnyBusTheWindowShowsThemToo) {
  client = QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "tovrik-test-no-bus");
  MakeNotifier();
  notifier->Add("A", "a", 1);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(ListedTexts().size(), 1);
  QDBusConnection::disconnectFromBus("tovrik-test-no-bus");
}

// The evaluation raises reminders on the worker thread, through the posted
// shell as the application does.
TEST_F(ReminderPresenterTest, RemindersRaisedOnAnotherThreadReachTheWindowAndTheService) {
  MakeNotifier();
  QObject context;
  PostedNotificationShell posted(*shell, &context);
  ReminderNotifier workerNotifier(posted, registry);
  workerNotifier.Init(&sink, "org.quorl.Tovrik", "Tovrik");
  std::thread([&] {
    workerNotifier.Add("A", "a", 1);
    workerNotifier.Add("B", "b", 2);
  }).join();
  ASSERT_TRUE(WaitFor([&] { return ListedTexts().size() == 2; }));

  StartServer();
  ASSERT_TRUE(WaitFor([&] { return shell->OnService(); }));
  std::thread([&] { workerNotifier.Add("C", "c", 3); }).join();
  ASSERT_TRUE(WaitFor([&] { return server->Open().size() == 3; }));
  EXPECT_EQ(ServerActions(), QStringList({"cmd:20000", "cmd:20001", "cmd:20002"}));
  ASSERT_TRUE(WaitFor([&] { return !Window().isVisible(); }));
}

TEST_F(ReminderPresenterTest, WindowClosedByTheUserIsShownAgainAtTheNextRefresh) {
  MakeNotifier();
  notifier->Add("A", "a", 1);
  ASSERT_TRUE(WaitFor([&] { return Window().isVisible(); }));
  Window().close();
  ASSERT_FALSE(shell->Exists(CLASS_ID, BUBBLE));

  notifier->Refresh(false);

  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(ListedTexts().size(), 1);
}

// The service is missing at first, comes, then dies in the middle of an update,
// and comes back: the reminders follow it and none is lost.
TEST_F(ReminderPresenterTest, RemindersFollowTheServiceAsItComesAndGoes) {
  MakeNotifier();
  notifier->Add("A", "a", 1);
  notifier->Add("B", "b", 2);
  ASSERT_TRUE(WaitFor([&] { return ListedTexts().size() == 2; }));

  StartServer();
  ASSERT_TRUE(WaitFor([&] { return shell->OnService() && server->Open().size() == 2; }));
  EXPECT_EQ(ServerActions(), QStringList({"cmd:20000", "cmd:20001"}));
  EXPECT_FALSE(Window().isVisible());

  notifier->Add("C", "c", 3);
  ASSERT_TRUE(WaitFor([&] { return server->Open().size() == 3; }));

  KillServer();  // the shell has not heard of it yet
  notifier->Add("D", "d", 4);
  ASSERT_TRUE(WaitFor([&] { return ListedTexts().size() == 4; }));
  EXPECT_FALSE(shell->OnService());
  EXPECT_TRUE(Window().isVisible());

  StartServer();
  ASSERT_TRUE(WaitFor([&] { return shell->OnService() && server->Open().size() == 4; }));
  EXPECT_EQ(ServerActions(), QStringList({"cmd:20000", "cmd:20001", "cmd:20002", "cmd:20003"}));
  EXPECT_FALSE(Window().isVisible());

  server->Invoke(ServerIdOf(20002), "cmd:20002");
  ASSERT_TRUE(WaitFor([&] { return !sink.commands.empty(); }));
  EXPECT_EQ(sink.commands, (Commands{{20002, 20000}}));
}

TEST_F(ReminderPresenterTest, ServiceGoingAwayBetweenUpdatesMovesTheRemindersToTheWindow) {
  StartServer();
  MakeNotifier();
  notifier->Add("A", "a", 1);
  notifier->Add("B", "b", 2);
  ASSERT_TRUE(shell->OnService());
  ASSERT_TRUE(WaitFor([&] { return server->Open().size() == 2; }));

  KillServer();
  notifier->Remove(20000);  // only closes a notification: nothing tells it the service is gone

  ASSERT_TRUE(WaitFor([&] { return !shell->OnService(); }));
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(ListedTexts(), QStringList({"<b>B</b> в 2 метрах - b"}));
  EXPECT_TRUE(shell->Exists(CLASS_ID, BUBBLE));
}

// A server that owns the name but never answers: the interface thread goes on
// as reminders are raised, changed and withdrawn, and once the calls have
// timed out the reminders are in the window.
TEST_F(ReminderPresenterTest, ServerThatNeverAnswersNeverStallsTheInterfaceThread) {
  constexpr qint64 LONGEST_STALL_MS = 100;
  testing_support::UnansweringNotificationServer hung(bus.Address());
  ASSERT_TRUE(hung.IsRunning());
  ASSERT_TRUE(bus.WaitForName(SERVICE, true));
  MakeNotifier();
  QObject context;
  PostedNotificationShell posted(*shell, &context);
  ReminderNotifier app(posted, registry);
  app.Init(&sink, "org.quorl.Tovrik", "Tovrik");
  // The first rows the window lists load fonts and styles: not what is measured.
  Window().ShowRows("Tovrik", {{1, "Дом", 1, "хлеб"}}, nullptr, BUBBLE, false);
  Window().Withdraw();

  QElapsedTimer sinceTick;
  qint64 longest = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout,
                   [&] { longest = std::max(longest, sinceTick.restart()); });
  sinceTick.start();
  ticker.start();
  // Every step reaches the presenter through the event loop, as the worker's calls do.
  const std::vector<std::function<void()>> steps{
      [&] { app.Add("Дом", "хлеб", 40); },    [&] { app.Add("Почта", "посылка", 80); },
      [&] { app.Refresh(true); },             [&] { app.Remove(20000); },
      [&] { app.Add("Работа", "отчёт", 7); }, [&] { app.Refresh(false); },
  };
  for (const auto& step : steps) {
    step();
    QTest::qWait(50);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return ListedTexts().size() == 2; }, 15000));
  ticker.stop();

  EXPECT_GT(hung.Calls(), 0) << "the server was asked";
  EXPECT_LE(longest, LONGEST_STALL_MS);
  EXPECT_EQ(ListedTexts(), QStringList({"<b>Почта</b> в 80 метрах - посылка",
                                        "<b>Работа</b> в 7 метрах - отчёт"}));
  app.Clear();
  posted.Flush();
}

}  // namespace
}  // namespace tovrik
