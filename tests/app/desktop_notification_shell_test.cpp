/*
 * Checks how reminder rows become D-Bus notifications and how the server's signals come back as
 * commands. Calls go from the notifier through the shell to a test server on a bus, which records
 * each Notify and close call; a pressed action travels the other way and ends in the sink's
 * command list. The rows added first, second and third get the commands 20000, 20001 and 20002,
 * and "cmd:" with that number is the action key by which tests find a row's notification. Since
 * calls and signals are asynchronous, tests wait for a state on the server, shell or sink before
 * they compare anything that depends on it.
 */
#include "app/desktop_notification_shell.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>

#include "tests/app/notification_bus_fixture.h"

namespace tovrik {
namespace {

using testing_support::NotificationBusFixture;
using testing_support::NotificationTestServer;
using testing_support::ReceivedNotification;
using Commands = std::vector<std::pair<int, std::intptr_t>>;

// The signals built by hand further down carry the shell's own path and interface, so a wrong path
// can't be the reason why they are ignored.
constexpr const char* PATH = DesktopNotificationShell::PATH;
constexpr const char* INTERFACE = DesktopNotificationShell::INTERFACE;

class DesktopShellTest : public NotificationBusFixture<DesktopNotificationShell> {
 protected:
  // A server, then the notifier with two reminders on it and no call on its
  // way: the first reminder is sent again once its id is known, and a test
  // must not race that second call.
  void ShowTwo() {
    // The server comes first: with no service on the bus, Add shows nothing.
    StartServer();
    MakeNotifier();
    notifier->Add("A", "a", 1);
    notifier->Add("B", "b", 2);
    // Two open notifications are not enough, as the repeated call for the first row may still be
    // pending then; it would raise the NotifyCalls() count that several tests take as their
    // baseline.
    ASSERT_TRUE(WaitFor([&] { return server->Open().size() == 2 && NothingOnItsWay(); }));
  }

  // Looks for pending calls among the shell's child objects, so it holds only as long as each
  // call's watcher is a child of the shell and is deleted once its reply is handled.
  bool NothingOnItsWay() const { return shell->findChildren<QDBusPendingCallWatcher*>().empty(); }

  // Call it only after a Notify has arrived: back() on an empty list is undefined.
  ReceivedNotification LastNotify() { return server->NotifyCalls().back(); }
};

// One reminder and the body expected for it at 42 metres. The server's capabilities decide whether
// the place is set in bold and the texts are escaped.
struct BodyCase {
  const char* name;
  QStringList capabilities;
  const char* location;
  const char* task;
  const char* body;
};

class NotifyBodyTest : public DesktopShellTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(NotifyBodyTest, EachRowBecomesANotificationWithItsAction) {
  StartServer(GetParam().capabilities);
  MakeNotifier();
  notifier->Add(GetParam().location, GetParam().task, 42);
  notifier->Add("Работа", "Сдать отчёт", 7);

  ASSERT_TRUE(WaitFor([&] { return server->Open().size() == 2; }));
  const auto first = server->OpenWithAction("cmd:20000");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->application, "Tovrik");
  EXPECT_EQ(first->icon, "org.quorl.Tovrik");
  EXPECT_EQ(first->summary, "Tovrik");
  EXPECT_EQ(first->body, QString::fromUtf8(GetParam().body));
  // The protocol sends actions as one flat list of key and label in turn, so a single button makes
  // two entries.
  EXPECT_EQ(first->actions, QStringList({"cmd:20000", "Выполнить"}));
  EXPECT_EQ(first->Urgency(), DesktopNotificationShell::URGENCY_NORMAL);
  // A byte, as servers read it; an integer would be ignored by some.
  EXPECT_EQ(first->hints.value("urgency").metaType(), QMetaType::fromType<uchar>());
  EXPECT_EQ(first->hints.value("desktop-entry"), "org.quorl.Tovrik");
  // In the notification protocol 0 means that the notification never expires; -1 would leave the
  // time to the server.
  EXPECT_EQ(first->expireTimeout, 0);
  const auto second = server->OpenWithAction("cmd:20001");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->actions, QStringList({"cmd:20001", "Выполнить"}));
  EXPECT_TRUE(shell->Exists(CLASS_ID, BUBBLE));
}

// A task text that imitates a button with a command of its own. It has to arrive as mere text:
// escaped where the server reads markup, unchanged where it doesn't.
const char* const FORGED_TASK = "x</td><td><input type=button name='cmd:7' value='y'> & Co";

// Escaping must happen exactly once and only for markup servers: there "&" becomes "&amp;", while
// a plain server gets a typed "&amp;" back as "&amp;". In the last case the bell, escape and
// carriage return characters go but tab and newline stay, so "a\x1b[2Jb\tc\r\n" ends as
// "a[2Jb\tc\n".
INSTANTIATE_TEST_SUITE_P(
    Servers, NotifyBodyTest,
    ::testing::Values(
        BodyCase{"Markup", NotificationTestServer::MARKUP, "Дом", "Купить хлеб",
                 "<b>Дом</b> в 42 метрах - Купить хлеб"},
        BodyCase{"Plain", NotificationTestServer::PLAIN, "Дом", "Купить хлеб",
                 "Дом в 42 метрах - Купить хлеб"},
        BodyCase{"MarkupWithMarkupInTheTask", NotificationTestServer::MARKUP, "<i>Дом</i>",
                 FORGED_TASK,
                 "<b>&lt;i&gt;Дом&lt;/i&gt;</b> в 42 метрах - x&lt;/td&gt;&lt;td&gt;&lt;input "
                 "type=button name=&#39;cmd:7&#39; value=&#39;y&#39;&gt; &amp; Co"},
        BodyCase{"PlainWithMarkupInTheTask", NotificationTestServer::PLAIN, "<i>Дом</i>",
                 FORGED_TASK,
                 "<i>Дом</i> в 42 метрах - x</td><td><input type=button name='cmd:7' "
                 "value='y'> & Co"},
        BodyCase{"PlainShowsTypedReferencesAsTyped", NotificationTestServer::PLAIN, "&amp;", "&lt;",
                 "&amp; в 42 метрах - &lt;"},
        BodyCase{"ControlCharactersAreDropped", NotificationTestServer::MARKUP, "Д\x07ом",
                 "a\x1b[2Jb\tc\r\n", "<b>Дом</b> в 42 метрах - a[2Jb\tc\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IconCase {
  const char* name;
  const char* icon;  // as the notifier is given it
  const char* sent;  // as the server gets it
};

class IconTest : public DesktopShellTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconTest, ThemeNamesGoAsTheyAreAndFilesAsUris) {
  StartServer();
  MakeNotifier();
  // Init has to come before Add, so that the notification goes out with this case's icon.
  notifier->Init(&sink, GetParam().icon, "Tovrik");
  notifier->Add("A", "a", 1);
  ASSERT_TRUE(WaitFor([&] { return server->OpenWithAction("cmd:20000").has_value(); }));
  EXPECT_EQ(server->OpenWithAction("cmd:20000")->icon, GetParam().sent);
}

// The protocol takes an icon as a theme name or as a file URI, which is why a path gets its scheme
// and its space becomes %20.
INSTANTIATE_TEST_SUITE_P(
    Icons, IconTest,
    ::testing::Values(IconCase{"ThemeName", "appointment-soon", "appointment-soon"},
                      IconCase{"File", "/opt/tovrik/tovrik icon.svg",
                               "file:///opt/tovrik/tovrik%20icon.svg"},
                      IconCase{"NoneIsTheApplicationsOwn", "", "org.quorl.Tovrik"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopShellTest, ActionFromTheServerPostsTheCommand) {
  ShowTwo();
  server->Invoke(ServerIdOf(20001), "cmd:20001");
  ASSERT_TRUE(WaitFor([&] { return !sink.commands.empty(); }));
  // The first number is the pressed row's command. The second is 20000 for the first row as well
  // as for this one, so pressing the second row shows that the two aren't mixed up.
  EXPECT_EQ(sink.commands, (Commands{{20001, 20000}}));
}

// Signals that must change nothing: from another connection than the server's,
// or from the server but for an id or an action that is not ours.
TEST_F(DesktopShellTest, SignalsFromElsewhereOrNotOursAreIgnored) {
  ShowTwo();
  const uint idA = ServerIdOf(20000);
  const uint idB = ServerIdOf(20001);
  QDBusConnection stranger = bus.Connect();
  auto strangerSends = [&](QDBusMessage signal) {
    stranger.send(signal);
    // A round trip: the bus has routed the signal before anything sent after this.
    stranger.interface()->isServiceRegistered("org.example.None");
  };
  // A targeted signal goes straight to the client's unique bus name, a plain one to whoever
  // subscribed. The sender has to be checked on both routes.
  auto signal = [&](const char* name, bool toClient) {
    return toClient
               ? QDBusMessage::createTargetedSignal(client.baseService(), PATH, INTERFACE, name)
               : QDBusMessage::createSignal(PATH, INTERFACE, name);
  };
  for (bool toClient : {false, true}) {
    // Id and action fit together here, so only the sender speaks against this signal; if it were
    // accepted, 20001 would be in the sink.
    strangerSends(signal("ActionInvoked", toClient) << idB << QString("cmd:20001"));
    strangerSends(signal("NotificationClosed", toClient) << idA << 2u);
  }
  // The sum is larger than either id and so belongs to neither row: ids 1 and 2 would give 103.
  server->Invoke(idB + idA + 100, "cmd:20001");
  // A known id with the other row's action: both must belong to the same row.
  server->Invoke(idA, "cmd:20001");
  server->Invoke(idA, "default");
  server->Invoke(idA, "cmd:20000");  // the one that counts, sent last

  // The bus keeps the order of one sender's messages, so when this command arrives the server's
  // three earlier signals have been handled. A command wrongly taken from them would stand before
  // it in the list.
  ASSERT_TRUE(WaitFor([&] { return !sink.commands.empty(); }));
  EXPECT_EQ(sink.commands, (Commands{{20000, 20000}}));
  EXPECT_TRUE(shell->Exists(CLASS_ID, BUBBLE));
}

TEST_F(DesktopShellTest, ServerClosingOneRowMakesTheBubbleGoneAndRefreshShowsItAnew) {
  ShowTwo();
  const uint idA = ServerIdOf(20000);
  const uint idB = ServerIdOf(20001);
  // Reason 2 is the protocol's code for a notification dismissed by the user.
  server->Close(idA, 2);
  ASSERT_TRUE(WaitFor([&] { return !shell->Exists(CLASS_ID, BUBBLE); }));

  notifier->Refresh(false);

  // True without waiting, since a row whose Notify is still on its way already counts as shown.
  EXPECT_TRUE(shell->Exists(CLASS_ID, BUBBLE));
  ASSERT_TRUE(WaitFor([&] { return server->Open().size() == 2; }));
  const auto anew = server->OpenWithAction("cmd:20000");
  ASSERT_TRUE(anew);
  EXPECT_NE(anew->id, idA);
  // Zero asks the server for a new notification; the closed id must not be used again. Row B was
  // never closed and keeps its id.
  EXPECT_EQ(anew->replacesId, 0u);
  EXPECT_EQ(anew->Urgency(), DesktopNotificationShell::URGENCY_NORMAL);
  EXPECT_EQ(server->OpenWithAction("cmd:20001")->id, idB);
}

TEST_F(DesktopShellTest, QuietUpdateLeavesUnchangedRowsAndReplacesChangedOnesAtLowUrgency) {
  ShowTwo();
  notifier->Add("C", "c", 3);
  ASSERT_TRUE(WaitFor([&] { return server->Open().size() == 3; }));
  const uint idA = ServerIdOf(20000);
  const uint idC = ServerIdOf(20002);
  // Baseline for both steps: withdrawing A may add no Notify at all, and the update after it
  // exactly one.
  const std::size_t sent = server->NotifyCalls().size();

  notifier->Remove(20000);
  ASSERT_TRUE(WaitFor([&] { return server->Open().size() == 2; }));
  EXPECT_EQ(server->CloseCalls(), std::vector<uint>{idA});
  EXPECT_EQ(server->NotifyCalls().size(), sent);

  Bubble update;
  update.classId = CLASS_ID;
  update.notificationId = BUBBLE;
  // Row 20001 is the same as what is shown, while 20002 differs in its task text alone, so only
  // the latter may be sent.
  update.rows = {{20001, "B", 2, "b"}, {20002, "C", 3, "changed"}};
  update.flags = ReminderNotifier::UPDATE_FLAGS;
  ASSERT_TRUE(shell->Update(update));
  ASSERT_TRUE(WaitFor([&] { return server->NotifyCalls().size() == sent + 1; }));
  EXPECT_EQ(LastNotify().replacesId, idC);
  EXPECT_EQ(LastNotify().id, idC);
  EXPECT_EQ(LastNotify().body, "<b>C</b> в 3 метрах - changed");
  EXPECT_EQ(LastNotify().Urgency(), DesktopNotificationShell::URGENCY_LOW);
}

TEST_F(DesktopShellTest, PopUpShowsEveryRowAgainInPlace) {
  ShowTwo();
  const uint idA = ServerIdOf(20000);
  const uint idB = ServerIdOf(20001);
  const std::size_t sent = server->NotifyCalls().size();

  notifier->Refresh(true);

  // Two rows give two more calls, yet Open() stays at two because each call names the id it
  // replaces.
  ASSERT_TRUE(WaitFor([&] { return server->NotifyCalls().size() == sent + 2; }));
  const auto calls = server->NotifyCalls();
  ASSERT_EQ(calls.size(), sent + 2);
  EXPECT_EQ(calls[sent].replacesId, idA);
  EXPECT_EQ(calls[sent + 1].replacesId, idB);
  for (std::size_t i = sent; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].Urgency(), DesktopNotificationShell::URGENCY_NORMAL);
  }
  EXPECT_EQ(server->Open().size(), 2u);
}

TEST_F(DesktopShellTest, PressThenDoneWithdrawsThatRowAndShowsTheRestAgain) {
  ShowTwo();
  const uint idA = ServerIdOf(20000);
  server->Invoke(idA, "cmd:20000");
  ASSERT_TRUE(WaitFor([&] { return !sink.commands.empty(); }));

  // What the main window does with the command.
  notifier->Remove(sink.commands.front().first);
  notifier->Refresh(true);

  ASSERT_TRUE(WaitFor([&] { return server->Open().size() == 1; }));
  EXPECT_FALSE(server->OpenWithAction("cmd:20000"));
  EXPECT_EQ(LastNotify().actions.first(), "cmd:20001");
  EXPECT_EQ(LastNotify().Urgency(), DesktopNotificationShell::URGENCY_NORMAL);
}

TEST_F(DesktopShellTest, LastRowWithdrawnClosesEveryNotification) {
  ShowTwo();
  const uint idA = ServerIdOf(20000);
  const uint idB = ServerIdOf(20001);

  notifier->Remove(20001);
  notifier->Remove(20000);

  ASSERT_TRUE(WaitFor([&] { return server->Open().empty(); }));
  // Close calls follow the order of removal, here B before A.
  EXPECT_EQ(server->CloseCalls(), (std::vector<uint>{idB, idA}));
  EXPECT_FALSE(shell->Exists(CLASS_ID, BUBBLE));
}

TEST_F(DesktopShellTest, NewOwnerOfTheServiceMakesTheBubbleGoneAndRefreshShowsItThere) {
  ShowTwo();
  // The new server knows none of the old ids, so the rows must go to it as new ones, with
  // replacesId 0.
  KillServer();
  StartServer();
  ASSERT_TRUE(WaitFor([&] { return !shell->Exists(CLASS_ID, BUBBLE); }));

  notifier->Refresh(false);

  ASSERT_TRUE(WaitFor([&] { return server->Open().size() == 2; }));
  for (const ReceivedNotification& shown : server->NotifyCalls()) {
    EXPECT_EQ(shown.replacesId, 0u);
  }
}

// The notifier withdraws a row while its Notify is on its way: the reply, when
// it comes, closes what the server made of it.
TEST_F(DesktopShellTest, RowWithdrawnBeforeItsReplyIsClosedWhenTheReplyComes) {
  ShowTwo();
  notifier->Add("C", "c", 3);  // its Notify leaves now; the reply is handled later
  // No events run between Add and Remove, so the shell has no server id yet and can't close the
  // row at this point.
  notifier->Remove(20002);

  ASSERT_TRUE(WaitFor([&] { return server->CloseCalls().size() == 1; }));
  EXPECT_EQ(server->CloseCalls().front(), server->NotifyCalls().back().id);
  EXPECT_EQ(server->NotifyCalls().back().actions.value(0), "cmd:20002");
  EXPECT_EQ(server->Open().size(), 2u);
  EXPECT_TRUE(shell->Exists(CLASS_ID, BUBBLE));
}

// A server that owns the name and never answers: every call ends at its
// time-out, the bubble counts as gone, and nothing is left waiting.
TEST_F(DesktopShellTest, CallsThatAreNeverAnsweredEndAndLeaveNothingBehind) {
  testing_support::UnansweringNotificationServer hung(bus.Address());
  ASSERT_TRUE(hung.IsRunning());
  ASSERT_TRUE(bus.WaitForName(SERVICE, true));
  MakeNotifier();
  // The spy records only what is emitted after it is made, so it has to exist before Add.
  QSignalSpy failed(shell.get(), &DesktopNotificationShell::BubbleFailed);
  notifier->Add("A", "a", 1);
  EXPECT_TRUE(shell->Exists(CLASS_ID, BUBBLE)) << "on its way";

  // The failure is reported once the call has timed out, so the wait allows three times that long.
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() == 1; },
                              3 * DesktopNotificationShell::CALL_TIMEOUT_MS));
  EXPECT_FALSE(shell->Exists(CLASS_ID, BUBBLE));
  ASSERT_TRUE(WaitFor([&] { return NothingOnItsWay(); }));
}

TEST_F(DesktopShellTest, WithoutAServerNothingIsShown) {
  MakeNotifier();
  // The value stays empty until it is known whether the service has an owner; only then does false
  // mean that there is none.
  ASSERT_TRUE(WaitFor([&] { return shell->ServicePresent().has_value(); }));
  EXPECT_FALSE(*shell->ServicePresent());
  notifier->Add("A", "a", 1);
  EXPECT_FALSE(shell->Exists(CLASS_ID, BUBBLE));
  Bubble update;
  update.classId = CLASS_ID;
  update.notificationId = BUBBLE;
  EXPECT_FALSE(shell->Update(update));
}

}  // namespace
}  // namespace tovrik
