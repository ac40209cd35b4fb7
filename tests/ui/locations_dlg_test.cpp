/*
 * Drives the place list dialog with commands, keys and taps and compares three things: the list on
 * screen, the tables in memory and what a new Store reads from the same file. The fixture writes
 * four places and three tasks, Open builds a PlaceBook and a dialog over them, and a test then
 * selects rows and sends its command. Questions and editors that come up meanwhile are handled by
 * a ModalWatcher. Reopen closes everything and reads the file again, so a dialog reference from
 * Open must not be used after it.
 */
#include "ui/locations_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyleHints>
#include <QtTest/QTest>
#include <memory>

#include "store/store.h"
#include "tests/support/fake_reminder_services.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/modal_watcher.h"
#include "tests/ui/ui_test_support.h"
#include "ui/item_edit_dlg.h"
#include "ui/place_book.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

using testing_support::Device;
using testing_support::DeviceClassScope;
using testing_support::FaultVfs;
using testing_support::ModalWatcher;
using testing_support::ScratchFolder;
using testing_support::ShowActive;

using PlaceNames = std::vector<std::string>;

// The order counts: tests pick places by row, from 0 for "Дом" to 3 for "Почта", and the joined
// strings they expect follow it.
constexpr const char* PLACE_NAMES[]{"Дом", "Работа", "Аптека", "Почта"};

// The place list on a real store file: four places, and tasks bound to them.
// Every check of the file reopens it, as the next start of the program would.
class LocationsDlgTest : public testing::TestWithParam<Device> {
 protected:
  // Places go in before tasks, since a task is bound by the key its place has in the table. "Дом"
  // ends up used by two tasks and each other place by one; the expected bindings and question
  // texts rest on these numbers.
  void SetUp() override {
    store_ = std::make_unique<Store>(folder_.File("gpsstore"));
    ASSERT_TRUE(store_->IsOpen()) << store_->Problem();
    for (const char* name : PLACE_NAMES) {
      Location place;
      place.name = name;
      place.latitude = 55.75;
      place.longitude = 37.6;
      ASSERT_TRUE(store_->Locations().Insert(place));
    }
    AddTask("Ключи", {Key(0)});
    AddTask("Лекарства", {Key(0), Key(2)});
    AddTask("Письмо", {Key(1), Key(3)});
  }

  // Turns a position in the current table into the key that tasks hold. Positions shift after a
  // delete: once "Дом" is gone, Key(0) gives the key of "Работа".
  std::uint32_t Key(int position) const { return store_->Locations().At(position).key; }

  // A failed insert marks the test as failed but leaves only this helper; the lines after the call
  // still run.
  void AddTask(const char* text, KeySet places) {
    Task task;
    task.text = text;
    task.locationKeys = places;
    ASSERT_TRUE(store_->Tasks().Insert(task));
  }

  // The old dialog goes before its book is replaced, because it was built on a reference to that
  // book. The returned reference is good until the next Open or Reopen.
  CLocationsDlg& Open() {
    dialog_.reset();
    book_ = std::make_unique<PlaceBook>(*store_, notifier_);
    dialog_ = std::make_unique<CLocationsDlg>(*book_);
    dialog_->entries = book_->Entries();
    EXPECT_TRUE(ShowActive(*dialog_));
    return *dialog_;
  }

  // Runs `action`, answering every question with `answer`; the questions asked.
  std::vector<QString> Answering(QMessageBox::StandardButton answer, const std::function<void()>& action) {
    // The watcher lives for this call only, so the chosen answer covers just the windows that
    // `action` brings up. With no question asked the result is empty.
    ModalWatcher watcher;
    watcher.answer = answer;
    action();
    std::vector<QString> questions;
    for (const auto& message : watcher.Messages()) questions.push_back(message.text);
    return questions;
  }
  // Confirms the deletion and drops the question text. Needs Open and a selection first.
  void Delete() { Answering(QMessageBox::Yes, [this] { dialog_->SendCommand(ID_DELETE_PLACE); }); }

  // The store as the next start reads it; the dialog is gone by then.
  Store& Reopen() {
    // Users go before what they use: dialog, book, store. The explicit reset of the store matters
    // too, as plain assignment would build the new Store while the old one still had the file
    // open. Resetting an empty pointer does nothing, so this also works before any Open.
    dialog_.reset();
    book_.reset();
    store_.reset();
    store_ = std::make_unique<Store>(folder_.File("gpsstore"));
    EXPECT_TRUE(store_->IsOpen()) << store_->Problem();
    return *store_;
  }

  QStringList ListTexts() const {
    QStringList texts;
    for (int row = 0; row < dialog_->placeList->count(); ++row) {
      texts << dialog_->placeList->item(row)->text();
    }
    return texts;
  }

  // Keeps table order, so comparing the joined names checks the order as well as the content.
  static QStringList Names(const Store& store) {
    QStringList names;
    for (const Location& place : store.Locations()) names << QString::fromStdString(place.name);
    return names;
  }

  // The places each task is bound to, by name, one task a line.
  static std::vector<std::vector<std::string>> Bindings(const Store& store) {
    std::vector<std::vector<std::string>> bindings;
    for (const Task& task : store.Tasks()) {
      std::vector<std::string> names;
      for (std::uint32_t key : task.locationKeys) {
        const Location* place = store.Locations().FindByKey(key);
        // A key without a place is written as a number, such as "#7", so a binding left behind by
        // a delete shows up in the comparison instead of dereferencing null.
        names.push_back(place != nullptr ? place->name : "#" + std::to_string(key));
      }
      bindings.push_back(names);
    }
    return bindings;
  }

  // Makes the given rows the whole selection; an empty list leaves nothing selected. The rows must
  // exist, since item() gives null for others.
  void Select(std::initializer_list<int> rows) {
    dialog_->placeList->clearSelection();
    for (int row : rows) dialog_->placeList->item(row)->setSelected(true);
  }

  // The point is in viewport coordinates, so mouse events that use it must be sent to the list's
  // viewport, not to the list itself.
  QPoint CentreOf(int row) const {
    return dialog_->placeList->visualItemRect(dialog_->placeList->item(row)).center();
  }

  // Members are destroyed from the bottom up: the dialog before its book, the book before the
  // notifier and the store, the store before the folder with its file. Keep this order when adding
  // fields.
  DeviceClassScope device_{GetParam()};
  ScratchFolder folder_;
  std::unique_ptr<Store> store_;
  testing_support::FakeReminderServices reminders_;
  // Both references point into `reminders_` and must stay declared after it.
  ReminderNotifier& notifier_ = reminders_.notifier;
  FakeNotificationShell& shell_ = reminders_.shell;
  std::unique_ptr<PlaceBook> book_;
  std::unique_ptr<CLocationsDlg> dialog_;
};

INSTANTIATE_TEST_SUITE_P(BothDevices, LocationsDlgTest,
                         testing::Values(Device::Handset, Device::Desktop),
                         testing::PrintToStringParamName());

// What reaches the file does not depend on the template.
using LocationsStoreTest = LocationsDlgTest;

// The alias is the same class, but googletest keeps suites apart by the name written in TEST_P, so
// tests under this name run once, for the desktop only.
INSTANTIATE_TEST_SUITE_P(Desktop, LocationsStoreTest, testing::Values(Device::Desktop),
                         testing::PrintToStringParamName());

TEST_P(LocationsDlgTest, ListsThePlacesWithoutCheckBoxes) {
  CLocationsDlg& dialog = Open();
  EXPECT_EQ(ListTexts().join('|'), "Дом|Работа|Аптека|Почта");
  for (int row = 0; row < 4; ++row) {
    // Two separate things are checked: the flag lets the user toggle a box, while a value in the
    // check state role is what makes one appear. List items carry the flag by default.
    EXPECT_FALSE(dialog.placeList->item(row)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(dialog.placeList->item(row)->data(Qt::CheckStateRole).isValid());
  }
  EXPECT_EQ(dialog.Item<QLabel>(IDC_SELECT_HEADING)->text(), "Места:");
}

TEST_P(LocationsDlgTest, OkClosesWithoutAskingForATick) {
  CLocationsDlg& dialog = Open();
  ModalWatcher watcher;
  dialog.SendCommand(IDOK);
  EXPECT_TRUE(watcher.Windows().empty());
  EXPECT_EQ(dialog.result(), IDOK);
}

// "Дом" is held by the first two tasks: one is left with nothing, the other keeps "Аптека".
TEST_P(LocationsStoreTest, DeletingAPlaceUnbindsItsTasksInTheFile) {
  CLocationsDlg& dialog = Open();
  Select({0});

  Delete();

  EXPECT_EQ(ListTexts().join('|'), "Работа|Аптека|Почта");
  EXPECT_TRUE(dialog.StoreProblems().empty());
  Store& next = Reopen();
  EXPECT_EQ(Names(next).join('|'), "Работа|Аптека|Почта");
  // The first task lost its only place: it stays, with no place left.
  EXPECT_EQ(Bindings(next), (std::vector<PlaceNames>{{}, {"Аптека"}, {"Работа", "Почта"}}));
}

TEST_P(LocationsStoreTest, DeletingSeveralPlacesKeepsListAndTableInStep) {
  Open();
  // Rows that are not all adjacent catch stale indexes: once row 0 is gone, the old rows 2 and 3
  // are rows 1 and 2.
  Select({0, 2, 3});

  Delete();

  EXPECT_EQ(ListTexts().join('|'), "Работа");
  EXPECT_EQ(Names(*store_).join('|'), "Работа");
  Store& next = Reopen();
  EXPECT_EQ(Names(next).join('|'), "Работа");
  EXPECT_EQ(Bindings(next), (std::vector<PlaceNames>{{}, {}, {"Работа"}}));
}

TEST_P(LocationsStoreTest, DeletingWithoutSelectionChangesNothing) {
  CLocationsDlg& dialog = Open();
  Select({});
  // Yes stands ready, so a question asked in error would show in the result and could also delete
  // something.
  EXPECT_TRUE(Answering(QMessageBox::Yes, [&] { dialog.SendCommand(ID_DELETE_PLACE); }).empty());
  EXPECT_EQ(ListTexts().join('|'), "Дом|Работа|Аптека|Почта");
  EXPECT_EQ(Names(Reopen()).join('|'), "Дом|Работа|Аптека|Почта");
}

// A change that did not reach the file is handed to the caller, which tells
// the user; the list and the table still follow the user's command.
TEST_P(LocationsStoreTest, ChangesThatMissTheFileAreReported) {
  // The folder "missing" was never made, so opening fails. This store replaces the one from SetUp
  // and starts without its tasks; the two places below live in memory only, which is why the
  // insert results are ignored.
  store_ = std::make_unique<Store>(folder_.File("missing/gpsstore"));
  ASSERT_FALSE(store_->IsOpen());
  for (const char* name : {"Дом", "Работа"}) {
    Location place;
    place.name = name;
    (void)store_->Locations().Insert(place);
  }
  CLocationsDlg& dialog = Open();
  Select({1});

  Delete();

  EXPECT_EQ(ListTexts().join('|'), "Дом");
  EXPECT_EQ(Names(*store_).join('|'), "Дом");
  // Must stop the test here, as front() on an empty vector is undefined.
  ASSERT_FALSE(dialog.StoreProblems().empty());
  EXPECT_FALSE(dialog.StoreProblems().front().empty());
}

// A full disk: the places the file keeps stay in the list and the table, bound
// to the same tasks, and the next start finds what the dialog showed.
TEST_P(LocationsStoreTest, PlacesTheDiskKeptStayListed) {
  // The store from SetUp was opened before the install, hence the Reopen that follows.
  FaultVfs& vfs = FaultVfs::Install();
  Reopen();  // on the failing file system
  CLocationsDlg& dialog = Open();
  Select({0, 3});
  // Writes start failing only after the store and dialog are open, and stop failing before the
  // file is read again, so the delete alone meets the full disk.
  vfs.Fail(FaultVfs::Operation::Write, 0, -1, SQLITE_FULL);

  Delete();
  vfs.Clear();

  EXPECT_EQ(ListTexts().join('|'), "Дом|Работа|Аптека|Почта");
  EXPECT_EQ(Names(*store_).join('|'), "Дом|Работа|Аптека|Почта");
  // Two places were selected and neither could be deleted, which gives one report for each.
  EXPECT_EQ(dialog.StoreProblems().size(), 2u);
  // A copy of the names, so it outlives the store that Reopen destroys and can be compared with
  // the next one.
  std::vector<PlaceNames> bindings = Bindings(*store_);
  EXPECT_EQ(bindings, (std::vector<PlaceNames>{{"Дом"}, {"Дом", "Аптека"}, {"Работа", "Почта"}}));
  Store& next = Reopen();
  EXPECT_EQ(Names(next).join('|'), "Дом|Работа|Аптека|Почта");
  EXPECT_EQ(Bindings(next), bindings);
}

// The question names one place, or counts several, and says how many tasks
// use them; No keeps everything. The Delete key asks the same.
TEST_P(LocationsStoreTest, DeletingAsksFirstAndSaysHowManyTasksUseThePlaces) {
  struct Case {
    const char* name;
    std::vector<int> rows;
    bool byKey;
    const char* question;
  };
  // Tasks are counted once however many of the places they use. Rows 0 and 2 have two users and
  // one, but "Лекарства" is in both, so the answer is 2, not 3. Rows 0, 1 and 3 add up to 4, with
  // "Письмо" counted twice, so the answer is 3.
  const Case cases[] = {
      {"one place, one task", {1}, false, "Удалить место «Работа»?\nЕго используют задачи: 1."},
      {"one place, two tasks", {0}, true, "Удалить место «Дом»?\nЕго используют задачи: 2."},
      {"a task counted once", {0, 2}, false, "Удалить выбранные места (2)?\nИх используют задачи: 2."},
      {"three places", {0, 1, 3}, true, "Удалить выбранные места (3)?\nИх используют задачи: 3."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new dialog on the same store. That works because No must leave all four
    // places, which the end of the loop checks.
    CLocationsDlg& dialog = Open();
    // Select takes an initializer list and the rows here are a vector, so its steps are repeated.
    dialog_->placeList->clearSelection();
    for (int row : c.rows) dialog_->placeList->item(row)->setSelected(true);
    auto ask = [&] {
      if (c.byKey) {
        QTest::keyClick(dialog.placeList, Qt::Key_Delete);
      } else {
        dialog.SendCommand(ID_DELETE_PLACE);
      }
    };

    EXPECT_EQ(Answering(QMessageBox::No, ask), std::vector<QString>{QString::fromUtf8(c.question)});
    EXPECT_EQ(ListTexts().join('|'), "Дом|Работа|Аптека|Почта");
    EXPECT_EQ(Names(*store_).join('|'), "Дом|Работа|Аптека|Почта");
  }
}

// The added place lands in row 4 and no task holds its key, so the question has no second line
// about tasks.
TEST_P(LocationsStoreTest, APlaceNoTaskUsesIsNamedAlone) {
  Location unused;
  unused.name = "Дача";
  ASSERT_TRUE(store_->Locations().Insert(unused));
  CLocationsDlg& dialog = Open();
  Select({4});

  std::vector<QString> asked = Answering(QMessageBox::Yes, [&] { QTest::keyClick(dialog.placeList, Qt::Key_Delete); });

  EXPECT_EQ(asked, std::vector<QString>{"Удалить место «Дача»?"});
  EXPECT_EQ(Names(Reopen()).join('|'), "Дом|Работа|Аптека|Почта");
}

// A reminder up for a deleted place goes with it at once, not at the next fix.
TEST_P(LocationsStoreTest, DeletingAPlaceWithdrawsItsReminders) {
  // Each reminder is tied to the place it came up for. Only the one tied to "Дом" may go; "Письмо"
  // hangs on "Работа", which stays.
  Task& keys = store_->Tasks().At(0);
  keys.reminderLink.Set(notifier_.Add("Дом", "Ключи", 20), Key(0));
  Task& letter = store_->Tasks().At(2);
  letter.reminderLink.Set(notifier_.Add("Работа", "Письмо", 30), Key(1));
  Open();
  Select({0});

  Delete();

  EXPECT_EQ(store_->Tasks().At(0).reminderLink.Id(), 0);
  EXPECT_NE(store_->Tasks().At(2).reminderLink.Id(), 0);
  // Both reminders share one bubble, so it must still be there after the delete, with just the
  // text of the withdrawn task gone.
  const Bubble* bubble = shell_.Find(ReminderNotifier::CLASS_ID, ReminderNotifier::NOTIFICATION_ID);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->html.find("Ключи"), std::string::npos);
  EXPECT_NE(bubble->html.find("Письмо"), std::string::npos);
}

// Runs the place editor that `action` opens and lets `edit` work in it.
void InEditor(const std::function<void()>& action, const std::function<void(CItemEditDlg&)>& edit) {
  // Counting catches an action that opens no editor; the checks inside the callback would then
  // never run and the test would pass unnoticed.
  int editors = 0;
  ModalWatcher watcher([&](QWidget& window) {
    auto* editor = qobject_cast<CItemEditDlg*>(&window);
    // Leaves the callback only, before the null pointer is used; the count below then fails as
    // well.
    ASSERT_NE(editor, nullptr) << window.metaObject()->className();
    ++editors;
    EXPECT_EQ(editor->mode, CItemEditDlg::PLACE_MODE);
    edit(*editor);
  });
  action();
  EXPECT_EQ(editors, 1);
}

TEST_P(LocationsStoreTest, EditingAPlaceRewritesItsRowAndItsListText) {
  CLocationsDlg& dialog = Open();
  Select({2});

  InEditor([&] { dialog.SendCommand(ID_EDIT_PLACE); },
           [](CItemEditDlg& editor) {
             EXPECT_EQ(editor.Item<QLineEdit>(IDC_NAME)->text(), "Аптека");
             // The position is shown with four decimals, so 37.6 reads as 37.6000.
             EXPECT_EQ(editor.Item<QLineEdit>(IDC_POSITION)->text(), "55.7500°, 37.6000°");
             editor.Item<QLineEdit>(IDC_NAME)->setText("Аптека у метро");
             editor.SendCommand(IDOK);
           });

  EXPECT_EQ(ListTexts().join('|'), "Дом|Работа|Аптека у метро|Почта");
  EXPECT_TRUE(dialog.StoreProblems().empty());
  Store& next = Reopen();
  EXPECT_EQ(Names(next).join('|'), "Дом|Работа|Аптека у метро|Почта");
  // Exact comparison is fine, as 55.75 has an exact binary form. Changing the name must not
  // disturb the position.
  EXPECT_EQ(next.Locations().At(2).latitude, 55.75);
  // Tasks hold keys, not names, so the new name appears here although no task was edited.
  EXPECT_EQ(Bindings(next)[1], (PlaceNames{"Дом", "Аптека у метро"}));
}

TEST_P(LocationsStoreTest, CancelledEditChangesNothing) {
  CLocationsDlg& dialog = Open();
  Select({1});

  InEditor([&] { dialog.SendCommand(ID_EDIT_PLACE); },
           [](CItemEditDlg& editor) {
             // The text is changed before cancelling, so there is something to lose if the editor
             // saved anyway.
             editor.Item<QLineEdit>(IDC_NAME)->setText("Завод");
             editor.SendCommand(IDCANCEL);
           });

  EXPECT_EQ(ListTexts().join('|'), "Дом|Работа|Аптека|Почта");
  EXPECT_EQ(Names(Reopen()).join('|'), "Дом|Работа|Аптека|Почта");
}

// None and two are the nearest counts on either side of one; neither may open a window.
TEST_P(LocationsStoreTest, EditNeedsExactlyOneSelectedPlace) {
  CLocationsDlg& dialog = Open();
  for (auto rows : {std::initializer_list<int>{}, std::initializer_list<int>{0, 1}}) {
    Select(rows);
    ModalWatcher watcher;
    dialog.SendCommand(ID_EDIT_PLACE);
    EXPECT_TRUE(watcher.Windows().empty()) << rows.size() << " selected";
  }
}

// A tap first makes the tapped place the only selected one, then edits it.
TEST_P(LocationsDlgTest, ATapOnAPlaceEditsThatPlace) {
  CLocationsDlg& dialog = Open();
  // Row 1, tapped below, is outside this selection, so the tap has to drop both rows and pick its
  // own.
  Select({0, 3});

  InEditor([&] { QTest::mouseClick(dialog.placeList->viewport(), Qt::LeftButton, {}, CentreOf(1)); },
           [&](CItemEditDlg& editor) {
             EXPECT_EQ(editor.Item<QLineEdit>(IDC_NAME)->text(), "Работа");
             // Checked while the editor is still up, which shows that the selection changed before
             // the edit began.
             EXPECT_EQ(dialog.placeList->selectedItems().size(), 1);
             editor.SendCommand(IDCANCEL);
           });
}

TEST_P(LocationsDlgTest, ContextMenuWithoutSelectionShowsNothing) {
  CLocationsDlg& dialog = Open();
  Select({});
  // The signal is emitted directly, so no mouse press selects the row under the point first.
  emit dialog.placeList->customContextMenuRequested(CentreOf(0));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_P(LocationsDlgTest, ContextMenuOffersEditAndDeleteAndDeletes) {
  CLocationsDlg& dialog = Open();
  Select({1, 2});

  // The handler has to return with the menu still up; one that waited for a choice would hold the
  // test here.
  emit dialog.placeList->customContextMenuRequested(CentreOf(1));

  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  QStringList items;
  for (QAction* action : popup->actions()) {
    items << action->text();
    // Delete and Edit are both enabled with two places selected, although the edit command acts on
    // a single one.
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  }
  EXPECT_EQ(items.join('|'), "Редактировать место|Удалить место");

  // Index 1 is the delete entry, as the joined texts above have just confirmed.
  Answering(QMessageBox::Yes, [&] { popup->actions().at(1)->trigger(); });
  popup->close();

  EXPECT_EQ(ListTexts().join('|'), "Дом|Почта");
  EXPECT_EQ(Names(Reopen()).join('|'), "Дом|Почта");
}

// Press-and-hold is the handset's right click: it pops the menu over the
// selection, and lifting the finger afterwards is not also a tap that would
// open the editor.
TEST_P(LocationsDlgTest, PressAndHoldPopsTheMenuAndTheReleaseIsNoTap) {
  QStyleHints* hints = QGuiApplication::styleHints();
  int usualHold = hints->mousePressAndHoldInterval();
  // The interval is shared by the whole application, so 10 ms applies only during Open and the
  // usual value returns before the press. This shortens the wait only if the dialog takes the
  // interval while opening.
  hints->setMousePressAndHoldInterval(10);
  CLocationsDlg& dialog = Open();
  hints->setMousePressAndHoldInterval(usualHold);
  Select({1, 2});
  QWidget* viewport = dialog.placeList->viewport();

  // Watches from before the press, so an editor opened by the release would be recorded.
  ModalWatcher watcher;
  QTest::mousePress(viewport, Qt::LeftButton, {}, CentreOf(2));
  EXPECT_EQ(dialog.placeList->selectedItems().size(), 2);  // a held selection stays whole
  // Waiting runs the event loop, which the hold needs in order to elapse. The test must stop if no
  // menu comes, since the popup is dereferenced below.
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  // Sent straight to the viewport while the menu is up, so the list itself sees the release that
  // it must not take for a tap.
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, CentreOf(2));
  QApplication::activePopupWidget()->close();

  EXPECT_TRUE(watcher.Windows().empty());
  EXPECT_EQ(dialog.placeList->selectedItems().size(), 2);
}

}  // namespace
}  // namespace tovrik
