// The place and task requests of tovrik-places on a real store file: what
// they change, what they refuse and why, and the reminders they withdraw.

#include "app/store_requests/store_requests.h"

#include <QJsonArray>
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using testing_support::ScratchFolder;

// Starts each test with places 1 (Булочная) and 2 (Аптека) and one task, key 1, bound to both. The
// tests use these keys and positions directly, so the order of the requests in SetUp matters.
class StoreRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Apply({{"request", "add-place"}, {"name", "Булочная"}, {"position", "55.7556, 37.614"}}).ok);
    // Degrees, minutes and seconds: 55 + 45/60 + 30/3600 = 55.758333, the latitude checked after
    // reopening the file.
    ASSERT_TRUE(Apply({{"request", "add-place"}, {"name", "Аптека"}, {"position", "55°45'30\"N 37°37'02\"E"}}).ok);
    ASSERT_TRUE(Apply({{"request", "add-task"}, {"text", "Купить хлеб"},
                       {"places", QJsonArray{"Булочная", "Аптека"}}}).ok);
  }

  StoreRequestResult Apply(const QJsonObject& request) { return requests_.Apply(request); }

  // Members are initialised in this order, and each of the path, the store and the requests uses
  // the one before it.
  ScratchFolder folder_;
  std::string path_ = folder_.File("gpsstore");
  Store store_{path_};
  std::vector<int> withdrawn_;
  // Plays the part that takes a reminder off the screen. It notes the id first, because Set(0, 0)
  // wipes it from the link.
  StoreRequests requests_{store_, [this](ReminderLink& link) {
                            withdrawn_.push_back(link.Id());
                            link.Set(0, 0);
                          }};
};

TEST_F(StoreRequestsTest, ChangesReachTheFile) {
  EXPECT_TRUE(Apply({{"request", "rename-place"}, {"place", "Аптека"}, {"name", "Аптека на углу"}}).ok);
  // A place can be given by its key as well as by name; "1" is Булочная.
  EXPECT_TRUE(Apply({{"request", "move-place"}, {"place", "1"}, {"position", "-33.8568, 151.2153"}}).ok);
  EXPECT_TRUE(Apply({{"request", "set-task-done"}, {"task", "Купить хлеб"}, {"done", true}}).ok);

  // A second Store on the same path shows what reached the file, not what the first one holds in
  // memory.
  Store reopened(path_);
  ASSERT_EQ(reopened.Locations().Size(), 2u);
  EXPECT_EQ(reopened.Locations().At(0).latitude, -33.8568);
  EXPECT_EQ(reopened.Locations().At(0).longitude, 151.2153);
  EXPECT_EQ(reopened.Locations().At(1).name, "Аптека на углу");
  // The position was entered in degrees, minutes and seconds, so it is compared with a tolerance;
  // the decimal ones above must come back exactly.
  EXPECT_NEAR(reopened.Locations().At(1).latitude, 55.758333, 1e-6);
  ASSERT_EQ(reopened.Tasks().Size(), 1u);
  EXPECT_TRUE(reopened.Tasks().At(0).done);
  // Renaming and moving keep a place's key, so the task is still bound to both.
  EXPECT_EQ(reopened.Tasks().At(0).locationKeys, (KeySet{1, 2}));
  // The add-task request gave no range, so the default was stored.
  EXPECT_EQ(reopened.Tasks().At(0).range, DEFAULT_RANGE);
}

TEST_F(StoreRequestsTest, ListingsGiveEveryRecordWithItsPlacesByName) {
  const QJsonArray places = Apply({{"request", "list-places"}}).data.toArray();
  ASSERT_EQ(places.size(), 2);
  EXPECT_EQ(places[0]["key"].toInteger(), 1);
  EXPECT_EQ(places[0]["name"].toString(), "Булочная");
  EXPECT_DOUBLE_EQ(places[0]["latitude"].toDouble(), 55.7556);
  const QJsonArray tasks = Apply({{"request", "list-tasks"}}).data.toArray();
  ASSERT_EQ(tasks.size(), 1);
  // The task stores keys; the listing turns them into names for the caller.
  EXPECT_EQ(tasks[0]["places"].toArray(), (QJsonArray{"Булочная", "Аптека"}));
  EXPECT_EQ(tasks[0]["speed"].toDouble(), DEFAULT_SPEED_LIMIT);
  EXPECT_FALSE(tasks[0]["done"].toBool());
}

// Each case holds one mistake, and the reason must contain the offending value, the limit passed
// or a telling word. A range of 10001, for instance, must be answered with the limit 10000.
TEST_F(StoreRequestsTest, RefusalsSayWhatIsWrongAndChangeNothing) {
  struct Case {
    const char* name;
    QJsonObject request;
    const char* reasonHas;
  } const cases[] = {
      {"unknown request", {{"request", "format-disk"}}, "format-disk"},
      {"no request", {}, "Неизвестный запрос"},
      {"place missing", {{"request", "remove-place"}, {"place", "Почта"}}, "Почта"},
      {"key of no place", {{"request", "remove-place"}, {"place", "7"}}, "7"},
      {"name taken", {{"request", "add-place"}, {"name", "Аптека"}, {"position", "1, 2"}}, "уже есть"},
      {"rename onto another", {{"request", "rename-place"}, {"place", "Булочная"}, {"name", "Аптека"}}, "уже есть"},
      {"empty name", {{"request", "add-place"}, {"name", "  "}, {"position", "1, 2"}}, "название"},
      {"bad position", {{"request", "add-place"}, {"name", "Почта"}, {"position", "91, 37"}}, "91"},
      {"position with junk", {{"request", "move-place"}, {"place", "Аптека"}, {"position", "1, 2 x"}}, "x"},
      {"task without places", {{"request", "add-task"}, {"text", "Позвонить"}}, "хотя бы одно место"},
      {"task at no place", {{"request", "add-task"}, {"text", "Позвонить"}, {"places", QJsonArray{"Почта"}}}, "Почта"},
      {"range too large", {{"request", "add-task"}, {"text", "Позвонить"}, {"places", QJsonArray{"Аптека"}}, {"range", 10001}}, "10000"},
      {"speed zero", {{"request", "add-task"}, {"text", "Позвонить"}, {"places", QJsonArray{"Аптека"}}, {"speed", 0}}, "1000"},
      {"empty text", {{"request", "add-task"}, {"text", ""}, {"places", QJsonArray{"Аптека"}}}, "текст"},
      {"task missing", {{"request", "remove-task"}, {"task", "Купить молоко"}}, "Купить молоко"},
  };
  // The cases share one store without a reset, so the checks after the loop cover the effect of
  // all of them together.
  for (const Case& each : cases) {
    const StoreRequestResult result = Apply(each.request);
    EXPECT_FALSE(result.ok) << each.name;
    EXPECT_TRUE(result.reason.contains(QString::fromUtf8(each.reasonHas))) << each.name << ": "
                                                                            << result.reason.toStdString();
  }
  // Counts and the first name are read from the file: neither the refused additions nor the
  // refused rename may have been saved.
  Store reopened(path_);
  EXPECT_EQ(reopened.Locations().Size(), 2u);
  EXPECT_EQ(reopened.Locations().At(0).name, "Булочная");
  EXPECT_EQ(reopened.Tasks().Size(), 1u);
}

// Names come first; a number names a key only where no place is called so.
TEST_F(StoreRequestsTest, APlaceNamedByANumberIsFoundByItsNameFirst) {
  // The new place gets key 3 but is called "2", which is also the key of Аптека, so the next
  // request could mean either.
  ASSERT_TRUE(Apply({{"request", "add-place"}, {"name", "2"}, {"position", "1, 2"}}).ok);
  ASSERT_TRUE(Apply({{"request", "remove-place"}, {"place", "2"}}).ok);
  Store reopened(path_);
  ASSERT_EQ(reopened.Locations().Size(), 2u);
  // Аптека, key 2, is still there, so the place removed was the one named "2".
  EXPECT_EQ(reopened.Locations().At(1).name, "Аптека");
}

TEST_F(StoreRequestsTest, RemovingAPlaceUnbindsItAndWithdrawsTheReminderRaisedThere) {
  // Reminder 41, raised at place 2, which is Аптека. Removing Булочная must leave it alone even
  // though the task is bound there too.
  store_.Tasks().At(0).reminderLink.Set(41, 2);
  ASSERT_TRUE(Apply({{"request", "remove-place"}, {"place", "Булочная"}}).ok);
  EXPECT_TRUE(withdrawn_.empty()) << "the reminder was raised at the other place";
  ASSERT_TRUE(Apply({{"request", "remove-place"}, {"place", "Аптека"}}).ok);
  EXPECT_EQ(withdrawn_, std::vector<int>{41});
  Store reopened(path_);
  EXPECT_EQ(reopened.Locations().Size(), 0u);
  ASSERT_EQ(reopened.Tasks().Size(), 1u) << "a task outlives its places";
  // The task stays with an empty set of places, although add-task would refuse to create one like
  // that.
  EXPECT_TRUE(reopened.Tasks().At(0).locationKeys.empty());
}

TEST_F(StoreRequestsTest, DoneAndRemovalWithdrawTheTasksReminder) {
  store_.Tasks().At(0).reminderLink.Set(7, 1);
  // Here "1" is the task's key. Setting done to false leaves the reminder up; setting it to true
  // withdraws it.
  ASSERT_TRUE(Apply({{"request", "set-task-done"}, {"task", "1"}, {"done", false}}).ok);
  EXPECT_TRUE(withdrawn_.empty()) << "undone withdrew";
  ASSERT_TRUE(Apply({{"request", "set-task-done"}, {"task", "1"}, {"done", true}}).ok);
  EXPECT_EQ(withdrawn_, std::vector<int>{7});
  // The callback cleared the link when the task was done, so a new reminder is needed to see that
  // removal withdraws one as well.
  store_.Tasks().At(0).reminderLink.Set(8, 1);
  ASSERT_TRUE(Apply({{"request", "remove-task"}, {"task", "Купить хлеб"}}).ok);
  EXPECT_EQ(withdrawn_, (std::vector<int>{7, 8}));
  EXPECT_EQ(Store(path_).Tasks().Size(), 0u);
}

// Of the four records only Почта is added. Аптека is a name in use, 90.5 lies beyond the 90
// degrees of latitude, and Вокзал has no coordinates, which makes three skipped. Skipped records
// do not fail the request.
TEST_F(StoreRequestsTest, ImportSkipsNamesInUseAndImpossiblePositions) {
  const QJsonArray places{QJsonObject{{"name", "Почта"}, {"latitude", 55.7583}, {"longitude", 37.6108}},
                          QJsonObject{{"name", "Аптека"}, {"latitude", 1.0}, {"longitude", 2.0}},
                          QJsonObject{{"name", "Полюс"}, {"latitude", 90.5}, {"longitude", 0.0}},
                          QJsonObject{{"name", "Вокзал"}}};
  const StoreRequestResult result = Apply({{"request", "import-places"}, {"places", places}});
  ASSERT_TRUE(result.ok) << result.reason.toStdString();
  EXPECT_EQ(result.data["added"].toInt(), 1);
  EXPECT_EQ(result.data["skipped"].toInt(), 3);
  // The new place comes after the two from SetUp, hence index 2.
  EXPECT_EQ(Store(path_).Locations().At(2).name, "Почта");
}

}  // namespace
}  // namespace tovrik
