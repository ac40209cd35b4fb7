#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fake_registry.h"
#include "platform/shell/notification_shell.h"
#include "reminder/reminder_notifier.h"
#include "tests/app/notification_test_server.h"
#include "tests/app/private_session_bus.h"
#include "tests/app/test_application.h"

// Qt's strings as text in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace tovrik::testing_support {

// Keeps the commands it is sent, as the main window would receive them.
class RecordingSink final : public CommandSink {
 public:
  std::vector<std::pair<int, std::intptr_t>> commands;
  void PostCommand(int command, std::intptr_t lParam) override {
    commands.emplace_back(command, lParam);
  }
};

// A private bus with a client connection, a notification server of the test's
// own once started, and a notifier over a `Shell` on the client connection.
template <class Shell>
class NotificationBusFixture : public ::testing::Test {
 protected:
  static constexpr const char* SERVICE = "org.freedesktop.Notifications";
  static constexpr const char* CLASS_ID = ReminderNotifier::CLASS_ID;
  static constexpr int BUBBLE = ReminderNotifier::NOTIFICATION_ID;

  NotificationBusFixture() { TestApplication(); }
  ~NotificationBusFixture() override {
    // Before the shell: the notifier removes the bubble when it goes.
    notifier.reset();
    shell.reset();
  }

  void StartServer(const QStringList& capabilities = NotificationTestServer::MARKUP) {
    server = std::make_unique<NotificationTestServer>(bus.Address(), capabilities);
    ASSERT_TRUE(server->IsRunning());
    ASSERT_TRUE(bus.WaitForName(SERVICE, true));
  }

  void KillServer() {
    server->Kill();
    ASSERT_TRUE(bus.WaitForName(SERVICE, false));
  }

  void MakeNotifier() {
    shell = std::make_unique<Shell>(client);
    notifier = std::make_unique<ReminderNotifier>(*shell, registry);
    notifier->Init(&sink, "org.quorl.Tovrik", "Tovrik");
  }

  // Lets the signals that reached the client connection be handled until `done`.
  static bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

  // The server's id of the notification that carries this entry's row.
  uint ServerIdOf(int entryId) {
    auto shown = server->OpenWithAction(QStringLiteral("cmd:%1").arg(entryId));
    return shown ? shown->id : 0;
  }

  PrivateSessionBus bus;
  QDBusConnection client = bus.Connect();
  std::unique_ptr<NotificationTestServer> server;
  RecordingSink sink;
  FakeRegistry registry;
  std::unique_ptr<Shell> shell;
  std::unique_ptr<ReminderNotifier> notifier;
};

}  // namespace tovrik::testing_support
