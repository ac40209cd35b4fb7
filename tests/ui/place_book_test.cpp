/*
 * Drives a PlaceBook over a store file in a scratch folder, once per device class. The fixture
 * seeds three places, which get keys 1 to 3 at positions 0 to 2, and the tests rely on both
 * numberings. The book opens its place editor modally, so a test hands InEditor two callbacks: one
 * that starts the action and blocks, and one that works the editor from inside its event loop and
 * ends it. What the action returned and what the store holds are checked after that loop has
 * finished. Position fixes enter through OfferFix, before or while an editor is open.
 */
#include "ui/place_book.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "store/store.h"
#include "tests/support/fake_reminder_services.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/modal_watcher.h"
#include "tests/ui/ui_test_support.h"
#include "ui/item_edit_dlg.h"
#include "ui/list_view.h"
#include "ui/select_dlg.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

using testing_support::Device;
using testing_support::DeviceClassScope;
using testing_support::ModalWatcher;
using testing_support::ScratchFolder;

constexpr GeoPosition FIX{55.7558, 37.6173};
constexpr const char* NO_POSITION_HINT = "Положение по GPS пока неизвестно: введите координаты.";

// The places of a real store file, and the place editor the book opens.
class PlaceBookTest : public testing::TestWithParam<Device> {
 protected:
  // A store that did not open stops the seeding here. The insertion order matters: the tests name
  // the places by the keys 1, 2, 3 that follow from it.
  void SetUp() override {
    ASSERT_TRUE(store_.IsOpen()) << store_.Problem();
    for (const char* name : {"Дом", "Работа", "Аптека"}) AddPlace(name);
  }

  // Insert leaves the new key in the struct, which is why the key is read only afterwards. The
  // position 10, 20 is the one the editing test expects to see unchanged.
  std::uint32_t AddPlace(const char* name) {
    Location place;
    place.name = name;
    place.latitude = 10.0;
    place.longitude = 20.0;
    EXPECT_TRUE(store_.Locations().Insert(place));
    return place.key;
  }

  // Runs `action`, handing the first modal window, an open place editor, to `edit`.
  void InEditor(const std::function<void()>& action, const std::function<void(CItemEditDlg&)>& edit) {
    // Counts the editors because the checks inside `edit` prove nothing if no window opened;
    // exactly one must have.
    int editors = 0;
    // The watcher has to exist before `action` runs, since `action` does not return until the
    // editor closes. With a handler of its own the watcher closes nothing, so `edit` must end the
    // editor with OK or Cancel.
    ModalWatcher watcher([&](QWidget& window) {
      auto* editor = qobject_cast<CItemEditDlg*>(&window);
      ASSERT_NE(editor, nullptr) << window.metaObject()->className();
      ++editors;
      edit(*editor);
    });
    action();
    EXPECT_EQ(editors, 1);
  }

  static QString Position(const CItemEditDlg& editor) { return editor.Item<QLineEdit>(IDC_POSITION)->text(); }
  // isVisible() also needs the parents to be visible, so this tells something only while the
  // editor is open.
  static bool Shown(const CItemEditDlg& editor, int id) { return editor.GetDlgItem(id)->isVisible(); }

  // Members are built in this order: the device class is set before anything that may depend on
  // it, the folder exists before the store opens its file, and the book comes last because it is
  // given the store and the notifier.
  DeviceClassScope device_{GetParam()};
  ScratchFolder folder_;
  Store store_{folder_.File("gpsstore")};
  testing_support::FakeReminderServices reminders_;
  ReminderNotifier& notifier_ = reminders_.notifier;
  PlaceBook book_{store_, notifier_};
};

INSTANTIATE_TEST_SUITE_P(BothDevices, PlaceBookTest, testing::Values(Device::Handset, Device::Desktop),
                         testing::PrintToStringParamName());

TEST_P(PlaceBookTest, NamesFollowKeyOrderAndSkipMissingPlaces) {
  // Keys 3 and 1 are given out of order, and the names still come in key order: key 1, then key 3.
  EXPECT_EQ(book_.NamesOf({3, 1}), "Дом, Аптека");
  // Key 9 belongs to no place, so it adds neither a name nor a separator.
  EXPECT_EQ(book_.NamesOf({2, 9}), "Работа");
  EXPECT_EQ(book_.NamesOf({}), "");
}

// TasksUsing takes positions in the list, while a task holds keys: position 0 is the place with
// key 1.
TEST_P(PlaceBookTest, TasksUsingCountsEachTaskOnce) {
  for (KeySet keys : {KeySet{1}, KeySet{1, 3}, KeySet{2}}) {
    Task task;
    task.text = "задача";
    task.locationKeys = keys;
    ASSERT_TRUE(store_.Tasks().Insert(task));
  }
  EXPECT_EQ(book_.TasksUsing({0}), 2);
  // Positions 0 and 2 are keys 1 and 3. The task with {1, 3} matches both but counts once, and the
  // task with {1} makes two.
  EXPECT_EQ(book_.TasksUsing({0, 2}), 2);
  EXPECT_EQ(book_.TasksUsing({0, 1, 2}), 3);
  EXPECT_EQ(book_.TasksUsing({}), 0);
}

// Before any fix a new place has no position: never 0°, 0°. OK waits for one;
// the fix that comes fills the untouched field.
TEST_P(PlaceBookTest, ANewPlaceBeforeAnyFixWaitsForAPosition) {
  // Filled only when the editor has closed, so it is checked after InEditor returns.
  std::optional<ListEntry> added;
  InEditor([&] { added = book_.AddPlace(nullptr); },
           [&](CItemEditDlg& editor) {
             EXPECT_EQ(Position(editor), "");
             EXPECT_TRUE(Shown(editor, IDC_POSITION_HINT));
             EXPECT_EQ(editor.Item<QLabel>(IDC_POSITION_HINT)->text(), NO_POSITION_HINT);
             EXPECT_FALSE(Shown(editor, ID_USE_CURRENT_POSITION));
             editor.Item<QLineEdit>(IDC_NAME)->setText("Булочная");

             // The refusal opens a message box inside the editor's own loop; a second, short-lived
             // watcher records it and closes it.
             std::vector<testing_support::ShownMessage> refused =
                 testing_support::MessagesShownBy([&] { editor.SendCommand(IDOK); });
             // Zero means the refused OK has not ended the editor, and the focus moves to the
             // field that needs filling.
             EXPECT_EQ(editor.result(), 0);
             ASSERT_EQ(refused.size(), 1u);
             EXPECT_EQ(refused[0].text, "Введите координаты");
             EXPECT_EQ(editor.focusWidget(), editor.GetDlgItem(IDC_POSITION));

             // The editor is open while the fix arrives, so this also covers the path from the
             // book to an open editor. The hint goes and the button for the current position
             // appears.
             book_.OfferFix(FIX);
             EXPECT_EQ(Position(editor), "55.7558°, 37.6173°");
             EXPECT_FALSE(Shown(editor, IDC_POSITION_HINT));
             EXPECT_TRUE(Shown(editor, ID_USE_CURRENT_POSITION));
             book_.OfferFix({55.0, 37.0});  // still untouched: follows
             EXPECT_EQ(Position(editor), "55.0000°, 37.0000°");
             // Brings the first fix back, so that the stored values below can be compared with
             // FIX.
             book_.OfferFix(FIX);
             editor.SendCommand(IDOK);
           });

  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->text, "Булочная");
  // The position is zero-based: after the seeded places 0, 1 and 2 the new one is 3.
  EXPECT_EQ(added->item, 3);
  ASSERT_EQ(store_.Locations().Size(), 4u);
  const Location& stored = store_.Locations().At(3);
  EXPECT_EQ(added->key, stored.key);
  EXPECT_EQ(stored.latitude, FIX.latitude);  // the fix itself, not its four decimals
  EXPECT_EQ(stored.longitude, FIX.longitude);
}

// A fix known beforehand fills the position at once, so no hint is needed. Cancel returns no entry
// and leaves the three seeded places.
TEST_P(PlaceBookTest, ANewPlaceAfterAFixStartsThereAndCancelStoresNothing) {
  book_.OfferFix(FIX);
  std::optional<ListEntry> added;
  InEditor([&] { added = book_.AddPlace(nullptr); },
           [&](CItemEditDlg& editor) {
             EXPECT_EQ(Position(editor), "55.7558°, 37.6173°");
             EXPECT_FALSE(Shown(editor, IDC_POSITION_HINT));
             editor.SendCommand(IDCANCEL);
           });
  EXPECT_FALSE(added.has_value());
  EXPECT_EQ(store_.Locations().Size(), 3u);
}

// A place given with its name and position (a geo: link's) keeps them while
// fixes come; OK stores it as given.
TEST_P(PlaceBookTest, APlaceGivenByNameAndPositionIsStoredAsGiven) {
  std::optional<ListEntry> added;
  InEditor([&] { added = book_.AddPlaceAt(nullptr, "Булочная", {-33.8568, 151.2153}); },
           [&](CItemEditDlg& editor) {
             EXPECT_EQ(editor.Item<QLineEdit>(IDC_NAME)->text(), "Булочная");
             EXPECT_EQ(Position(editor), "-33.8568°, 151.2153°");
             // This fix differs from the given position, which must not follow it. The enabled
             // button below shows that the fix did arrive and is merely on offer.
             book_.OfferFix(FIX);
             EXPECT_EQ(Position(editor), "-33.8568°, 151.2153°");
             EXPECT_TRUE(editor.GetDlgItem(ID_USE_CURRENT_POSITION)->isEnabled());
             editor.SendCommand(IDOK);
           });
  ASSERT_TRUE(added.has_value());
  // A second store on the same file sees only what was written to it, so this checks the saved
  // data and not the first store's memory. The coordinates are compared exactly: saving must not
  // round them.
  Store next(folder_.File("gpsstore"));
  ASSERT_EQ(next.Locations().Size(), 4u);
  EXPECT_EQ(next.Locations().At(3).name, "Булочная");
  EXPECT_EQ(next.Locations().At(3).latitude, -33.8568);
  EXPECT_EQ(next.Locations().At(3).longitude, 151.2153);
}

// An existing place is offered the current position once a fix is known.
TEST_P(PlaceBookTest, EditingAPlaceOffersTheCurrentPosition) {
  // A copy, so OK changes this variable through the editor's `item` pointer. The editor is shown
  // without a modal loop here and needs no watcher.
  Location place = store_.Locations().At(0);
  CItemEditDlg editor(CItemEditDlg::PLACE_MODE);
  editor.item = &place;
  editor.places = &book_;
  ASSERT_TRUE(testing_support::ShowActive(editor));
  auto* useFix = editor.Item<QPushButton>(ID_USE_CURRENT_POSITION);
  EXPECT_TRUE(useFix->isVisible());
  // An existing place shows the button from the start but disabled, whereas a new place hides it
  // until there is a fix.
  EXPECT_FALSE(useFix->isEnabled());
  EXPECT_FALSE(Shown(editor, IDC_POSITION_HINT));

  book_.OfferFix(FIX);
  EXPECT_EQ(Position(editor), "10.0000°, 20.0000°");  // not moved by the fix alone
  ASSERT_TRUE(useFix->isEnabled());
  useFix->click();
  EXPECT_EQ(Position(editor), "55.7558°, 37.6173°");
  editor.SendCommand(IDOK);

  EXPECT_EQ(editor.result(), IDOK);
  EXPECT_EQ(place.latitude, FIX.latitude);
  EXPECT_EQ(place.longitude, FIX.longitude);
}

// The picker makes the first place from nothing: it comes back ticked.
TEST_P(PlaceBookTest, APlaceMadeInThePickerComesBackTicked) {
  // Removes from the end, because removing position 0 first would shift the others.
  store_.Locations().Remove(2);
  store_.Locations().Remove(1);
  store_.Locations().Remove(0);
  book_.OfferFix(FIX);
  CSelectDlg picker;
  picker.places = &book_;
  picker.entries = book_.Entries();
  ASSERT_TRUE(testing_support::ShowActive(picker));
  EXPECT_EQ(picker.placeList->count(), 0);
  EXPECT_EQ(picker.placeList->EmptyText(), "Мест пока нет. Нажмите «Новое место...», чтобы добавить место.");
  QWidget* newPlace = picker.GetDlgItem(ID_NEW_PLACE);
  ASSERT_TRUE(newPlace->isVisible());

  // The picker itself is not modal here, so the editor is the first modal window the watcher sees.
  // The earlier fix supplies the position, and only a name is missing for OK.
  InEditor([&] { qobject_cast<QPushButton*>(newPlace)->click(); },
           [&](CItemEditDlg& editor) {
             editor.Item<QLineEdit>(IDC_NAME)->setText("Аптека");
             editor.SendCommand(IDOK);
           });

  ASSERT_EQ(picker.placeList->count(), 1);
  EXPECT_EQ(picker.placeList->item(0)->text(), "Аптека");
  EXPECT_TRUE(IsChecked(*picker.placeList->item(0)));
  picker.SendCommand(IDOK);
  EXPECT_EQ(picker.result(), IDOK);
  // Compares with the stored key, since the removals leave open which number the new place gets.
  EXPECT_EQ(picker.TickedKeys(), KeySet{store_.Locations().At(0).key});
}

}  // namespace
}  // namespace tovrik
