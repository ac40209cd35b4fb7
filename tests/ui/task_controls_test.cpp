// The quick-entry field and the list control, in a window of their own between
// two other fields, as the main dialog holds them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <set>
#include <vector>

#include "res/resource_ids.h"
#include "res/string_table.h"
#include "tests/ui/typing.h"
#include "tests/ui/ui_test_support.h"
#include "ui/task_edit.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

using testing_support::TypeText;
using testing_support::Device;
using testing_support::DeviceClassScope;

// Qt's default tab order is the order in which the children are created, and members are
// initialised in declaration order. Reordering the four fields therefore changes which control
// counts as next or previous in the focus tests.
class ControlsWindow : public QWidget {
 public:
  // The member initialisers have run before this body, so the four pointers are valid here. The
  // window is their parent and deletes them.
  ControlsWindow() {
    auto* layout = new QVBoxLayout(this);
    for (QWidget* control : std::initializer_list<QWidget*>{before, entry, list, after}) {
      layout->addWidget(control);
    }
  }

  QLineEdit* before = new QLineEdit(this);
  CTaskEdit* entry = new CTaskEdit(this);
  CTasksListCtrl* list = new CTasksListCtrl(this);
  QLineEdit* after = new QLineEdit(this);
};

class TaskControlsTest : public testing::Test {
 protected:
  // Extended selection allows the cases that select two rows at once. Waiting for activation
  // matters because a widget gets keyboard focus only in the active window; if the wait fails, the
  // fatal assertion keeps the test body from running.
  void SetUp() override {
    window_ = std::make_unique<ControlsWindow>();
    window_->list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  void FillList(int count) {
    for (int row = 0; row < count; ++row) window_->list->addItem(QString("Задача %1").arg(row));
  }

  // Replaces the selection instead of adding to it. The rows must already exist, since item()
  // returns null beyond the end of the list; call FillList first.
  void Select(const std::vector<int>& rows) {
    window_->list->clearSelection();
    for (int row : rows) window_->list->item(row)->setSelected(true);
  }

  std::set<int> SelectedRows() const {
    std::set<int> rows;
    for (int row = 0; row < window_->list->count(); ++row) {
      if (window_->list->item(row)->isSelected()) rows.insert(row);
    }
    return rows;
  }

  std::unique_ptr<ControlsWindow> window_;
};

// ---- the quick-entry field ----

TEST(TaskEditHintTest, TheHintFollowsTheDeviceClassAndIsNeverTheText) {
  for (auto [device, hint] : {std::pair{Device::Handset, IDS_HINT_SMARTPHONE},
                              std::pair{Device::Desktop, IDS_HINT_POCKETPC}}) {
    // The scope opens before the field is built, so the device class is already set when the
    // field's constructor runs.
    DeviceClassScope scope(device);
    CTaskEdit entry;
    EXPECT_EQ(entry.hint.toStdString(), LoadString(hint));
    EXPECT_EQ(entry.DisplayedText(), entry.hint);
    EXPECT_EQ(entry.text(), "");
  }
}

TEST_F(TaskControlsTest, EnteringFromInsideTheApplicationEmptiesTheField) {
  // Focus has to start elsewhere: setting it on a field that already has it would be no entry at
  // all, and the leftover text would not be put to the test.
  window_->list->setFocus();
  window_->entry->setText("оставшийся текст");

  window_->entry->setFocus();

  EXPECT_TRUE(window_->entry->hasFocus());
  EXPECT_EQ(window_->entry->text(), "");
}

// Typing a task and pressing Enter: the field hands the typed text on while it
// still holds it, moves on, and shows the hint again.
TEST_F(TaskControlsTest, EnterHandsTheTextOnAndBringsTheHintBack) {
  QString handedOn;
  // The callback reads the field itself, so handedOn would stay empty if the text were cleared
  // before the call.
  window_->entry->onKillFocus = [&] { handedOn = window_->entry->text(); };
  window_->entry->setFocus();

  TypeText(window_->entry, "купить хлеб");
  QTest::keyClick(window_->entry, Qt::Key_Return);

  EXPECT_EQ(handedOn, "Купить хлеб");  // capitalised as typed
  EXPECT_TRUE(window_->list->hasFocus());
  EXPECT_EQ(window_->entry->text(), "");
  EXPECT_EQ(window_->entry->DisplayedText(), window_->entry->hint);
}

struct FocusKeyCase {
  Qt::Key key;
  bool toNext;
};

TEST_F(TaskControlsTest, EnterAndDownMoveToTheNextControlAndUpToThePrevious) {
  // Qt reports the main Return key and the keypad's Enter as different keys, so both are listed.
  for (FocusKeyCase c : {FocusKeyCase{Qt::Key_Return, true}, FocusKeyCase{Qt::Key_Enter, true},
                         FocusKeyCase{Qt::Key_Down, true}, FocusKeyCase{Qt::Key_Up, false}}) {
    // The previous round moved the focus away, so each round has to bring it back.
    window_->entry->setFocus();
    QTest::keyClick(window_->entry, c.key);
    QWidget* expected = c.toNext ? static_cast<QWidget*>(window_->list) : window_->before;
    EXPECT_EQ(QApplication::focusWidget(), expected) << "key " << c.key;
  }
}

// Another application taking the focus and giving it back is no move inside
// this one: what the user typed stays.
TEST_F(TaskControlsTest, LeavingTheApplicationAndComingBackKeepsTheText) {
  window_->entry->setFocus();
  TypeText(window_->entry, "Позвонить маме");

  // With no active window left, the application is in the state it has while another program is in
  // front. The text is checked both here and after the return, because either step could clear it.
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(window_->entry->text(), "Позвонить маме");
  QApplication::setActiveWindow(window_.get());

  EXPECT_TRUE(window_->entry->hasFocus());
  EXPECT_EQ(window_->entry->text(), "Позвонить маме");
}

// A second window of this application is inside it: moving there hands the
// text on and brings the hint back, like a move inside the same window.
TEST_F(TaskControlsTest, AnotherWindowOfTheApplicationIsAMoveInside) {
  QString handedOn;
  window_->entry->onKillFocus = [&] { handedOn = window_->entry->text(); };
  window_->entry->setFocus();
  TypeText(window_->entry, "Полить цветы");
  QWidget other;
  auto* field = new QLineEdit(&other);
  other.show();

  // Nothing calls setFocus on the new field: activating its window is what is expected to put the
  // focus there and take it from the entry.
  QApplication::setActiveWindow(&other);

  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(handedOn, "Полить цветы");
  EXPECT_EQ(window_->entry->text(), "");
}

// ---- the list: taps ----

struct TapCase {
  // Becomes part of the test's name through the generator below, so it must be unique and made of
  // letters, digits or underscores.
  const char* label;
  std::vector<int> selectedBefore;
  int tappedRow;  // -1: empty space below the items
  std::set<int> selectedAfter;
};

// GoogleTest prints parameters through this operator; without it a failure would show the struct
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const TapCase& c) { return out << c.label; }

// Tapping row 1 while 0 and 2 are selected leaves only 1, but tapping row 2 keeps both, because it
// already belongs to the selection.
const TapCase TAP_CASES[]{
    {"UnselectedItemBecomesTheOnlyOne", {0, 2}, 1, {1}},
    {"ItemInAnEmptySelection", {}, 3, {3}},
    {"EmptySpaceClearsTheSelection", {1, 2}, -1, {}},
    {"SelectedItemKeepsAMultipleSelection", {0, 2}, 2, {0, 2}},
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ListTapTest : public TaskControlsTest, public testing::WithParamInterface<TapCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ListTapTest, testing::ValuesIn(TAP_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

// The press alone: what the default handling does on release is the list's own.
TEST_P(ListTapTest, APressSelectsExactlyTheTappedItem) {
  FillList(4);
  Select(GetParam().selectedBefore);
  // Puts the focus outside the list, so the later focus check shows that the press itself moved
  // it.
  window_->before->setFocus();
  CTasksListCtrl& list = *window_->list;
  // Item rectangles are in viewport coordinates, which is why the mouse events go to the viewport
  // and not to the list. The empty spot lies two pixels above the viewport's bottom edge.
  QPoint point = GetParam().tappedRow >= 0
                     ? list.visualItemRect(list.item(GetParam().tappedRow)).center()
                     : QPoint(list.viewport()->width() / 2, list.viewport()->height() - 2);
  // Guards the setup: if four items filled the viewport, the "empty" point would hit an item and
  // the case would test something else.
  ASSERT_EQ(list.itemAt(point) == nullptr, GetParam().tappedRow < 0) << "the list is too short";

  QTest::mousePress(list.viewport(), Qt::LeftButton, {}, point);

  EXPECT_EQ(SelectedRows(), GetParam().selectedAfter);
  EXPECT_TRUE(list.hasFocus());
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, point);
}

// ---- the list: arrow keys ----

enum class Focus { Previous, List, Next };

struct ArrowCase {
  const char* label;
  int count;
  int currentRow;  // -1: nothing selected
  Qt::Key key;
  Focus focusAfter;
  std::set<int> selectedAfter;
};

std::ostream& operator<<(std::ostream& out, const ArrowCase& c) { return out << c.label; }

// With three rows, Down on row 2 moves to the next control and leaves 2 selected, while Down on
// row 0 stays in the list and shifts the selection to 1.
const ArrowCase ARROW_CASES[]{
    {"UpOnTheFirstItemLeaves", 3, 0, Qt::Key_Up, Focus::Previous, {0}},
    {"UpWithoutSelectionLeaves", 3, -1, Qt::Key_Up, Focus::Previous, {}},
    {"UpInAnEmptyListLeaves", 0, -1, Qt::Key_Up, Focus::Previous, {}},
    {"UpOnTheSecondItemMovesInside", 3, 1, Qt::Key_Up, Focus::List, {0}},
    {"DownOnTheLastItemLeaves", 3, 2, Qt::Key_Down, Focus::Next, {2}},
    {"DownOnTheOnlyItemLeaves", 1, 0, Qt::Key_Down, Focus::Next, {0}},
    {"DownInAnEmptyListLeaves", 0, -1, Qt::Key_Down, Focus::Next, {}},
    {"DownOnTheFirstItemMovesInside", 3, 0, Qt::Key_Down, Focus::List, {1}},
};

class ListArrowTest : public TaskControlsTest, public testing::WithParamInterface<ArrowCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ListArrowTest, testing::ValuesIn(ARROW_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(ListArrowTest, ArrowsLeaveTheListAtItsEnds) {
  const ArrowCase& c = GetParam();
  FillList(c.count);
  CTasksListCtrl& list = *window_->list;
  list.setFocus();
  if (c.currentRow >= 0) {
    // Making a row current also selects it, which is why the cases that leave the list still
    // expect that row to be selected.
    list.setCurrentRow(c.currentRow);
  } else {
    // This drops the selection but not a current row, so these cases are about nothing being
    // selected.
    list.clearSelection();
  }

  QTest::keyClick(&list, c.key);

  QWidget* expected = c.focusAfter == Focus::Previous ? window_->entry
                      : c.focusAfter == Focus::Next   ? static_cast<QWidget*>(window_->after)
                                                      : &list;
  EXPECT_EQ(QApplication::focusWidget(), expected);
  EXPECT_EQ(SelectedRows(), c.selectedAfter);
}

}  // namespace
}  // namespace tovrik
