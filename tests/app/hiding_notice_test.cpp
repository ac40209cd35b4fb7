#include "app/hiding_notice.h"

#include "app/desktop_notification_shell.h"
#include "tests/app/notification_bus_fixture.h"

namespace tovrik {
namespace {

using HidingNoticeTest =
    testing_support::NotificationBusFixture<DesktopNotificationShell>;

// Without a tray, nothing else shows that Tovrik runs on: the first close
// says so and how to get the window back; later ones keep quiet.
TEST_F(HidingNoticeTest, TheFirstCloseWithoutATraySaysTovrikRemindsOn) {
  StartServer(testing_support::NotificationTestServer::PLAIN);
  bool tray = false;
  HidingNotice notice(client, [&] { return tray; });
  notice.WindowClosed();
  ASSERT_TRUE(WaitFor([&] { return server->NotifyCalls().size() == 1; }));
  const auto told = server->NotifyCalls().front();
  EXPECT_EQ(told.application, "Tovrik");
  EXPECT_EQ(told.summary, "Tovrik продолжает напоминать");
  EXPECT_TRUE(told.body.contains("запустите Tovrik снова")) << told.body.toStdString();
  EXPECT_TRUE(told.actions.isEmpty());

  notice.WindowClosed();
  QTest::qWait(200);
  EXPECT_EQ(server->NotifyCalls().size(), 1u) << "once per run";
}

TEST_F(HidingNoticeTest, ATrayShowsTheWayBackItself) {
  StartServer(testing_support::NotificationTestServer::PLAIN);
  bool tray = true;
  HidingNotice notice(client, [&] { return tray; });
  notice.WindowClosed();
  tray = false;  // the tray went: the next close tells
  notice.WindowClosed();
  ASSERT_TRUE(WaitFor([&] { return server->NotifyCalls().size() == 1; }));
  QTest::qWait(200);
  EXPECT_EQ(server->NotifyCalls().size(), 1u);
}

}  // namespace
}  // namespace tovrik
