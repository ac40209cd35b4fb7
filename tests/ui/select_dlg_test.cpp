/*
 * Checks the dialog that lets the user tick places, in both device classes. Entries go in before
 * the dialog is shown, ticks are made by key or by tap on the list, and OK writes them back into
 * the entries' states, where the tests read them. Until OK is accepted the entries stay as they
 * were given. Refusals appear as message boxes, which MessagesShownBy records and closes so that
 * the test can go on.
 */
#include "ui/select_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest/QTest>

#include "tests/ui/modal_watcher.h"
#include "tests/ui/ui_test_support.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

using testing_support::Device;
using testing_support::DeviceClassScope;
using testing_support::MessagesShownBy;
using testing_support::ShowActive;

// Positions count from 0 and keys from 10, so a mix-up of the two would show. Each entry starts
// with state 0 and the mask SELECTED.
std::vector<ListEntry> MakeEntries(std::initializer_list<const char*> names) {
  std::vector<ListEntry> entries;
  int item = 0;
  for (const char* name : names) {
    entries.push_back({item, QString::fromUtf8(name), static_cast<std::uint32_t>(10 + item), 0,
                       ListEntry::SELECTED});
    ++item;
  }
  return entries;
}

// Reduces the entries to their states for comparison in one step: 0 is a clear place, 2 a ticked
// one.
std::vector<int> States(const std::vector<ListEntry>& entries) {
  std::vector<int> states;
  for (const ListEntry& entry : entries) states.push_back(entry.state);
  return states;
}

// Ticks place `row` as a handset user does: moves to it and presses Space.
void TickWithKeys(CTasksListCtrl& list, int row) {
  // Space acts on the current row, so the row must be chosen before the key is sent.
  list.setFocus();
  list.setCurrentRow(row);
  QTest::keyClick(&list, Qt::Key_Space);
}

// Ticks place `row` with a tap on its check box.
void TickWithTap(CTasksListCtrl& list, int row) {
  // Asks the list's own style where the check box lies instead of assuming an offset that would
  // differ between styles. The feature flag is needed for the style to reserve room for the box.
  QStyleOptionViewItem option;
  option.initFrom(&list);
  option.rect = list.visualItemRect(list.item(row));
  option.features = QStyleOptionViewItem::HasCheckIndicator;
  QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
  // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
  // list widget.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box.center());
}

class SelectDlgTest : public testing::TestWithParam<Device> {
 protected:
  // The entries are set before the dialog is shown. Tests assert the result, because the list can
  // be used only once the dialog is up.
  bool Open(std::initializer_list<const char*> names) {
    dialog_.entries = MakeEntries(names);
    return ShowActive(dialog_);
  }

  // Declared before the dialog, so the device class is in force when the dialog is built and until
  // after it is destroyed.
  DeviceClassScope device_{GetParam()};
  CSelectDlg dialog_;
};

INSTANTIATE_TEST_SUITE_P(BothDevices, SelectDlgTest, testing::Values(Device::Handset, Device::Desktop),
                         testing::PrintToStringParamName());

TEST_P(SelectDlgTest, ShowsTheEntriesInOrderWithClearCheckBoxes) {
  ASSERT_TRUE(Open({"Дом", "Работа", "Аптека"}));
  CTasksListCtrl& list = *dialog_.placeList;
  ASSERT_EQ(list.count(), 3);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(list.item(row)->text(), dialog_.entries[row].text);
    EXPECT_TRUE(list.item(row)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(list.item(row)->checkState(), Qt::Unchecked);
  }
  EXPECT_EQ(list.font(), dialog_.boldFixedFont);
  EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
  auto* heading = dialog_.Item<QLabel>(IDC_SELECT_HEADING);
  EXPECT_EQ(heading->font(), dialog_.boldFont);
  EXPECT_EQ(heading->text(), "Предупреждать, если я недалеко от:") << "in both device classes";
  // The control exists in this dialog but must not be seen.
  EXPECT_FALSE(dialog_.GetDlgItem(IDC_ADVANCED)->isVisible());
}

// The list fills the client area under the heading, one pixel beyond either
// side so that its frame does not show there.
TEST_P(SelectDlgTest, TheListFillsTheAreaUnderTheHeading) {
  ASSERT_TRUE(Open({"Дом"}));
  QRect list = dialog_.placeList->geometry();
  QRect client = dialog_.ClientArea()->rect();
  // With a client area 240 wide, the list covers -1 to 240, which is 242 pixels: one more on the
  // left and one on the right.
  EXPECT_EQ(list.left(), -1);
  EXPECT_EQ(list.width(), client.width() + 2);
  EXPECT_GE(list.top(), dialog_.Metrics().Pixels(26));
  EXPECT_GT(list.top(), dialog_.GetDlgItem(IDC_SELECT_HEADING)->geometry().bottom());
  EXPECT_EQ(list.bottom(), client.bottom());
}

TEST_P(SelectDlgTest, OkWithNothingTickedAsksForAPlaceAndStaysOpen) {
  ASSERT_TRUE(Open({"Дом", "Работа"}));

  auto messages = MessagesShownBy([&] { dialog_.SendCommand(IDOK); });

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Выберите хотя бы одно место");
  EXPECT_EQ(messages[0].caption, "Tovrik");
  EXPECT_EQ(messages[0].icon, QMessageBox::NoIcon);
  EXPECT_TRUE(dialog_.isVisible());
  // Zero means that no command has ended the dialog, and the entries are still untouched.
  EXPECT_EQ(dialog_.result(), 0);
  EXPECT_EQ(States(dialog_.entries), (std::vector<int>{0, 0}));
}

// Without places no task can be made.
TEST_P(SelectDlgTest, OkWithoutPlacesIsAlwaysRefused) {
  ASSERT_TRUE(Open({}));
  auto messages = MessagesShownBy([&] { dialog_.SendCommand(IDOK); });
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(dialog_.isVisible());
}

TEST_P(SelectDlgTest, TwoTickedPlacesAreReportedAndNoOthers) {
  ASSERT_TRUE(Open({"Дом", "Работа", "Аптека", "Почта"}));
  TickWithKeys(*dialog_.placeList, 1);
  TickWithKeys(*dialog_.placeList, 3);

  // Goes through the soft key rather than SendCommand. Under the watcher an unexpected refusal
  // would be recorded and closed instead of blocking the test.
  auto messages = MessagesShownBy([&] { dialog_.MenuBar()->KeyFor(IDOK)->click(); });

  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(dialog_.result(), IDOK);
  EXPECT_EQ(States(dialog_.entries), (std::vector<int>{0, 2, 0, 2}));
  // Only the state carries the answer; the mask comes back as it was given.
  for (const ListEntry& entry : dialog_.entries) EXPECT_EQ(entry.stateMask, ListEntry::SELECTED);
}

TEST_P(SelectDlgTest, ATapOnTheCheckBoxTicksThePlace) {
  ASSERT_TRUE(Open({"Дом", "Работа", "Аптека"}));
  TickWithTap(*dialog_.placeList, 2);

  dialog_.SendCommand(IDOK);

  EXPECT_EQ(dialog_.result(), IDOK);
  EXPECT_EQ(States(dialog_.entries), (std::vector<int>{0, 0, 2}));
}

// Row 0 is tapped twice and ends clear. Row 1 stays ticked, which also keeps OK from being refused
// for want of a place.
TEST_P(SelectDlgTest, ASecondTapUnticks) {
  ASSERT_TRUE(Open({"Дом", "Работа"}));
  TickWithTap(*dialog_.placeList, 0);
  TickWithTap(*dialog_.placeList, 1);
  TickWithTap(*dialog_.placeList, 0);

  dialog_.SendCommand(IDOK);

  EXPECT_EQ(States(dialog_.entries), (std::vector<int>{0, 2}));
}

// A tick lives in the list alone until OK, so Cancel has nothing to undo in the entries.
TEST_P(SelectDlgTest, CancelBindsNothing) {
  ASSERT_TRUE(Open({"Дом", "Работа"}));
  TickWithKeys(*dialog_.placeList, 0);

  dialog_.MenuBar()->KeyFor(IDCANCEL)->click();

  EXPECT_EQ(dialog_.result(), IDCANCEL);
  EXPECT_EQ(States(dialog_.entries), (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace tovrik
