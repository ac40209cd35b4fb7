// Requests over the real single-instance socket to the application in this
// process: a geo: link opens the place editor, and a command's change shows in
// the window at once. The requests are sent from a thread of their own while
// the interface thread runs its events, as from another process.

#include "app/instance_requests.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <future>
#include <gtest/gtest.h>

#include "app/core/instance_reach.h"
#include "app/main_dialog.h"
#include "app/reminder_app.h"
#include "res/resource_ids.h"
#include "tests/app/modal_answer.h"
#include "tests/app/test_application.h"
#include "tests/support/scratch_folder.h"
#include "ui/item_edit_dlg.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

using testing_support::AnswerNextModal;
using testing_support::ScratchFolder;

class InstanceRequestsTest : public ::testing::Test {
 protected:
  // The variables are set before the application is made, so that whatever it reads from them at
  // start already leads into the scratch folder.
  void SetUp() override {
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) folder_.PointAt(variable);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    testing_support::TestApplication();
    ReminderApp::Options options;
    options.storePath = store_;
    options.startWorker = false;
    app_ = std::make_unique<ReminderApp>(options);
    ASSERT_TRUE(app_->InitInstance());
  }

  // Sends `body` as another process would and runs the events until the reply.
  ChannelAnswer Send(const std::string& body) {
    // The socket path is worked out here and copied into the lambda together with the body, so the
    // sending thread touches nothing of the fixture.
    const std::string socket = FindInstancePlace("org.quorl.Tovrik").socketPath;
    // The async policy is essential: a deferred task would never become ready in the loop below,
    // which would then run forever.
    std::future<ChannelAnswer> answer = std::async(std::launch::async, [socket, body] {
      std::optional<ChannelConnection> connection = ChannelConnection::Connect(socket, std::chrono::seconds(5));
      return connection ? SendRequest(*connection, body) : ChannelAnswer{false, {}, "no connection"};
    });
    // A plain get() would block the interface thread, whose events are needed to answer the
    // request. Waiting 5 ms at a time keeps both going.
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
      QApplication::processEvents();
    }
    return answer.get();
  }

  // Adds the path of the application's own store, without which a command isn't known to be meant
  // for it. The object is taken by value, so the caller's copy stays as it was.
  std::string StoreRequest(QJsonObject request) {
    request["store"] = QString::fromStdString(store_);
    return QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString();
  }

  void RunEventsFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QApplication::processEvents();
  }

  // The order matters: store_ is built from folder_, and app_, declared last, is destroyed first,
  // while the folder still exists.
  ScratchFolder folder_;
  std::string store_ = folder_.File("gpsstore");
  std::unique_ptr<ReminderApp> app_;
};

TEST_F(InstanceRequestsTest, AGeoLinkOpensThePlaceEditorFilledInAndOkStoresThePlace) {
  QString shownName;
  // Set up before Send, because the dialog may open while Send is running events and would then
  // wait for an answer. The reference cast throws if another kind of dialog appears.
  AnswerNextModal([&](QWidget& modal) {
    auto& editor = dynamic_cast<CItemEditDlg&>(modal);
    shownName = qobject_cast<QLineEdit*>(editor.GetDlgItem(IDC_NAME))->text();
    editor.SendCommand(IDOK);
  });
  // The position in q counts, not the 0,0 before it; the name in brackets is percent-encoded
  // UTF-8.
  const ChannelAnswer answer = Send(GeoLinkRequest("geo:0,0?q=55.7558,37.6173(%D0%91%D1%83%D0%BB%D0%BE%D1%87%D0%BD%D0%B0%D1%8F)"));
  ASSERT_TRUE(answer.answered) << answer.problem;
  EXPECT_TRUE(answer.reply.ok) << answer.reply.text;
  // The reply may come before the editor has been filled in and closed, so events run on before
  // the result is checked.
  RunEventsFor(500);
  EXPECT_EQ(shownName, "Булочная");
  const Store& store = app_->Main().GetStore();
  ASSERT_EQ(store.Locations().Size(), 1u);
  EXPECT_EQ(store.Locations().At(0).name, "Булочная");
  EXPECT_DOUBLE_EQ(store.Locations().At(0).latitude, 55.7558);
  EXPECT_DOUBLE_EQ(store.Locations().At(0).longitude, 37.6173);
  // A second Store on the same path sees only what has reached the file, not what the application
  // holds in memory.
  EXPECT_EQ(Store(store_).Locations().Size(), 1u) << "not written through";
}

TEST_F(InstanceRequestsTest, ARefusedLinkIsAnsweredWithItsReasonAndToldToTheUser) {
  QString told;
  AnswerNextModal([&](QWidget& modal) {
    told = dynamic_cast<QMessageBox&>(modal).text();
    modal.close();
  });
  const ChannelAnswer answer = Send(GeoLinkRequest("geo:55.7,37.6;crs=epsg:3857"));
  ASSERT_TRUE(answer.answered) << answer.problem;
  EXPECT_FALSE(answer.reply.ok);
  EXPECT_NE(answer.reply.text.find("epsg:3857"), std::string::npos) << answer.reply.text;
  RunEventsFor(300);
  // Position 0 means that the message starts with the reply's reason; more text may follow it.
  EXPECT_EQ(told.toStdString().find(answer.reply.text), 0u) << told.toStdString();
  EXPECT_EQ(app_->Main().GetStore().Locations().Size(), 0u);
}

TEST_F(InstanceRequestsTest, ACommandsChangeShowsInTheWindowAtOnce) {
  // The place has to exist first, since the task refers to it by name.
  ASSERT_TRUE(Send(StoreRequest({{"request", "add-place"}, {"name", "Аптека"}, {"position", "55.7583, 37.6172"}})).reply.ok);
  const ChannelAnswer added = Send(StoreRequest(
      {{"request", "add-task"}, {"text", "Купить витамины"}, {"places", QJsonArray{"Аптека"}}}));
  ASSERT_TRUE(added.reply.ok) << added.reply.text;
  CTasksListCtrl& list = app_->Main().TaskList();
  // No events are run between the reply and these checks: the list must be up to date by the time
  // the sender has its answer.
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.item(0)->text(), "Купить витамины");
  ASSERT_TRUE(Send(StoreRequest({{"request", "set-task-done"}, {"task", "1"}, {"done", true}})).reply.ok);
  EXPECT_EQ(list.item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(app_->Main().GetStore().Tasks().At(0).done);
}

TEST_F(InstanceRequestsTest, ACommandForAnotherStoreIsRefused) {
  // Built by hand because StoreRequest would overwrite "store" with the application's own path.
  QJsonObject request{{"request", "add-place"}, {"name", "Аптека"}, {"position", "1, 2"},
                      {"store", QString::fromStdString(folder_.File("other"))}};
  const ChannelAnswer answer = Send(QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString());
  EXPECT_FALSE(answer.reply.ok);
  // The refusal names the store that the application has open, not the one asked for.
  EXPECT_NE(answer.reply.text.find(store_), std::string::npos) << answer.reply.text;
  EXPECT_EQ(app_->Main().GetStore().Locations().Size(), 0u);
}

TEST_F(InstanceRequestsTest, ABodyThatIsNoJsonObjectIsRefused) {
  // An array, a cut-off object, a bare string and an empty body: each must get a refusal as its
  // reply, not just a closed connection.
  for (const std::string body : {"[1,2]", "{", "\"text\"", ""}) {
    const ChannelAnswer answer = Send(body);
    ASSERT_TRUE(answer.answered) << body;
    EXPECT_FALSE(answer.reply.ok) << body;
  }
}

}  // namespace
}  // namespace tovrik
