// The tray icon for StatusNotifierItem hosts, on a private session bus with a
// watcher of the test's own that starts after Tovrik, as a panel does.

#include "app/tray_presence.h"

#include <unistd.h>

#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "res/resource_ids.h"
#include "tests/app/private_session_bus.h"
#include "tests/app/status_notifier_watcher_stand_in.h"
#include "tests/app/test_application.h"
#include "ui/picture.h"

namespace tovrik {
namespace {

using testing_support::StatusNotifierWatcherStandIn;

constexpr int EXIT_ENTRY = 2;

class TrayPresenceTest : public ::testing::Test {
 protected:
  void StartWatcher(bool host = true, bool serving = true) {
    watcher_ = std::make_unique<StatusNotifierWatcherStandIn>(bus_.Address(), host, serving);
    ASSERT_TRUE(watcher_->IsRunning());
  }

  void StopWatcher() {
    watcher_.reset();
    ASSERT_TRUE(bus_.WaitForName(StatusNotifierItem::WATCHER_SERVICE, false));
  }

  static bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

  // The item's one registration with the watcher running now.
  std::optional<testing_support::ItemRegistration> Registration() {
    if (!WaitFor([&] { return !watcher_->Registrations().empty(); })) return std::nullopt;
    return watcher_->Registrations().front();
  }

  // `call` from the test's own connection; the item answers on this thread,
  // so the test waits with the event loop running.
  QDBusMessage Call(const QString& path, const char* interface, const char* method,
                    const QVariantList& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(ItemService(), path, interface, method);
    call.setArguments(arguments);
    QDBusPendingCall pending = client_.asyncCall(call);
    EXPECT_TRUE(WaitFor([&] { return pending.isFinished(); }));
    return pending.reply();
  }

  QVariant ItemProperty(const char* name) {
    const QDBusMessage reply =
        Call(StatusNotifierItem::PATH, "org.freedesktop.DBus.Properties", "Get",
             {QString("org.kde.StatusNotifierItem"), QString(name)});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
  }

  template <class T>
  T ItemPropertyAs(const char* name) {
    return qdbus_cast<T>(ItemProperty(name));
  }

  static QString ItemService() {
    return QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(getpid());
  }

  QApplication& application_ = testing_support::TestApplication();  // before the item
  testing_support::PrivateSessionBus bus_;
  QDBusConnection app_ = bus_.Connect();
  QDBusConnection client_ = bus_.Connect();
  std::unique_ptr<StatusNotifierWatcherStandIn> watcher_;
  int toggles_ = 0;
  int exits_ = 0;
  TrayPresence tray_{app_, [this] { ++toggles_; }, [this] { ++exits_; }};
};

// The item takes the protocol's name, registers it with a watcher that starts
// later, and reads as Tovrik's icon: names, state, pictures and menu.
TEST_F(TrayPresenceTest, AWatcherThatStartsLaterGetsTheItemWithItsProperties) {
  QTest::qWait(300);
  EXPECT_FALSE(tray_.Shown()) << "no tray yet";
  StartWatcher();
  std::optional<testing_support::ItemRegistration> registered = Registration();
  ASSERT_TRUE(registered) << "the item did not register";
  EXPECT_EQ(registered->service, ItemService());
  EXPECT_EQ(registered->sender, app_.baseService());
  EXPECT_TRUE(WaitFor([&] { return tray_.Shown(); }));

  const struct {
    const char* name;
    QString value;
  } texts[] = {
      {"Category", "ApplicationStatus"}, {"Id", "org.quorl.Tovrik"}, {"Title", "Tovrik"},
      {"Status", "Active"},              {"IconName", "org.quorl.Tovrik"},
  };
  for (const auto& text : texts) EXPECT_EQ(ItemProperty(text.name).toString(), text.value) << text.name;
  EXPECT_EQ(ItemPropertyAs<QDBusObjectPath>("Menu").path(), "/MenuBar");
  EXPECT_FALSE(ItemProperty("ItemIsMenu").toBool());
  EXPECT_EQ(ItemPropertyAs<DBusToolTip>("ToolTip").title, "Tovrik");
}

// The pictures are ARGB32 in network byte order: the first byte of a pixel is
// its alpha, then red, green and blue.
TEST_F(TrayPresenceTest, TheIconsPicturesAreArgbInNetworkOrder) {
  StartWatcher();
  ASSERT_TRUE(Registration());
  const auto pixmaps = ItemPropertyAs<QList<DBusPixmap>>("IconPixmap");
  ASSERT_FALSE(pixmaps.isEmpty());
  const QImage expected = PictureIcon(IDI_APPLICATION_ICON).pixmap(32, 32).toImage();
  int checked = 0;
  for (const DBusPixmap& pixmap : pixmaps) {
    EXPECT_EQ(pixmap.argb.size(), pixmap.width * pixmap.height * 4);
    if (pixmap.width != expected.width()) continue;
    for (int y = 0; y < pixmap.height; ++y) {
      for (int x = 0; x < pixmap.width; ++x) {
        const QColor colour = expected.pixelColor(x, y);
        const auto* argb = reinterpret_cast<const uchar*>(pixmap.argb.constData()) + 4 * (y * pixmap.width + x);
        if (colour.alpha() != 255) continue;  // opaque: no premultiplication in question
        ASSERT_EQ(QColor(argb[1], argb[2], argb[3], argb[0]), colour) << x << "," << y;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0) << "no 32-pixel picture with opaque pixels";
}

// A click shows or hides the window; the menu holds the same and "Выход".
TEST_F(TrayPresenceTest, AClickAndTheMenusEntriesRunTheirCommands) {
  StartWatcher();
  ASSERT_TRUE(Registration());
  Call(StatusNotifierItem::PATH, "org.kde.StatusNotifierItem", "Activate", {0, 0});
  EXPECT_TRUE(WaitFor([&] { return toggles_ == 1; })) << "the click did nothing";

  const QDBusMessage layout = Call(DBusMenu::PATH, "com.canonical.dbusmenu", "GetLayout",
                                   {0, -1, QStringList()});
  ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
  const auto root = qdbus_cast<DBusMenuLayout>(layout.arguments().value(1));
  EXPECT_EQ(root.properties.value("children-display").toString(), "submenu");
  QStringList labels;
  for (const DBusMenuLayout& child : root.children) labels.append(child.properties.value("label").toString());
  EXPECT_EQ(labels, QStringList({"Показать или скрыть", "Выход"}));

  auto click = [&](int id) {
    return Call(DBusMenu::PATH, "com.canonical.dbusmenu", "Event",
                {id, QString("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
  };
  click(EXIT_ENTRY);
  EXPECT_TRUE(WaitFor([&] { return exits_ == 1; })) << "\"Выход\" did nothing";
  click(1);
  EXPECT_TRUE(WaitFor([&] { return toggles_ == 2; }));
  EXPECT_EQ(click(7).type(), QDBusMessage::ErrorMessage) << "an item that is not there";
  EXPECT_EQ(exits_, 1);
}

// A panel that starts again runs a new watcher, which knows no items: the
// item registers with it too.
TEST_F(TrayPresenceTest, AWatcherThatStartsAgainGetsTheItemAgain) {
  StartWatcher();
  ASSERT_TRUE(Registration());
  ASSERT_TRUE(WaitFor([&] { return tray_.Shown(); }));
  StopWatcher();
  EXPECT_TRUE(WaitFor([&] { return !tray_.Shown(); })) << "shown without a watcher";
  StartWatcher();
  std::optional<testing_support::ItemRegistration> again = Registration();
  ASSERT_TRUE(again) << "not registered with the new watcher";
  EXPECT_EQ(again->service, ItemService());
  EXPECT_TRUE(WaitFor([&] { return tray_.Shown(); }));
}

// A watcher may own its name a moment before it serves its object, as a
// real one does: the refused registration is tried again.
TEST_F(TrayPresenceTest, AWatcherThatServesLateStillGetsTheItem) {
  StartWatcher(true, false);
  QTest::qWait(300);
  ASSERT_TRUE(watcher_->Serve());
  EXPECT_TRUE(Registration()) << "not registered once the watcher served";
  EXPECT_TRUE(WaitFor([&] { return tray_.Shown(); }));
}

// A watcher without a host draws nothing: the icon counts as shown only while
// a host is there.
TEST_F(TrayPresenceTest, TheIconIsShownOnlyWhileTheWatcherHasAHost) {
  StartWatcher(false);
  ASSERT_TRUE(Registration());
  QTest::qWait(200);
  EXPECT_FALSE(tray_.Shown());
  watcher_->SetHost(true);
  EXPECT_TRUE(WaitFor([&] { return tray_.Shown(); }));
  watcher_->SetHost(false);
  EXPECT_TRUE(WaitFor([&] { return !tray_.Shown(); }));
}

}  // namespace
}  // namespace tovrik
