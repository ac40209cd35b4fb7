/*
 * Checks the preview of places about to be imported, on both device classes. Open() fills the
 * dialog's entries and skipped lines and then shows it, and the tests read the resulting lists and
 * headings. Ticks travel back the other way: after IDOK they are found in the same entries the
 * dialog was given.
 */
#include "ui/import_places_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "tests/ui/ui_test_support.h"
#include "ui/list_view.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

using testing_support::Device;
using testing_support::DeviceClassScope;
using testing_support::ShowActive;

class ImportPlacesDlgTest : public testing::TestWithParam<Device> {
 protected:
  // The third member marks a place that already exists and the fourth whether it starts ticked, so
  // the first row is an unticked duplicate and the second a ticked new place.
  bool Open(QStringList skipped) {
    dialog_.entries = {{"Дом", {55.7558, 37.6173}, true, false},
                       {"Аптека", {55.75, 37.6}, false, true}};
    dialog_.skipped = std::move(skipped);
    return ShowActive(dialog_);
  }

  // Declared before dialog_ because members are constructed in order: the device class must be set
  // before the dialog is built.
  DeviceClassScope device_{GetParam()};
  CImportPlacesDlg dialog_;
};

INSTANTIATE_TEST_SUITE_P(BothDevices, ImportPlacesDlgTest,
                         testing::Values(Device::Handset, Device::Desktop),
                         testing::PrintToStringParamName());

TEST_P(ImportPlacesDlgTest, ShowsThePlacesTickedButDuplicates) {
  ASSERT_TRUE(Open({}));
  CTasksListCtrl& list = *dialog_.placeList;
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(0)->text(), "Дом (уже есть)");
  EXPECT_FALSE(IsChecked(*list.item(0)));
  EXPECT_EQ(list.item(1)->text(), "Аптека");
  EXPECT_TRUE(IsChecked(*list.item(1)));
  // The heading counts both entries, the duplicate included, not just the ticked one.
  EXPECT_EQ(dialog_.Item<QLabel>(IDC_IMPORT_HEADING)->text(), "Найдено мест: 2");
  EXPECT_FALSE(dialog_.skippedList->isVisible());
  EXPECT_FALSE(dialog_.GetDlgItem(IDC_SKIPPED_HEADING)->isVisible());
}

TEST_P(ImportPlacesDlgTest, ListsWhatWasSkippedWithLineAndReason) {
  ASSERT_TRUE(Open({"Строка 18: нет имени", "нет геометрии"}));
  QListWidget& skipped = *dialog_.skippedList;
  ASSERT_TRUE(skipped.isVisible());
  ASSERT_EQ(skipped.count(), 2);
  EXPECT_EQ(skipped.item(0)->text(), "Строка 18: нет имени");
  EXPECT_EQ(skipped.item(1)->text(), "нет геометрии");
  EXPECT_EQ(dialog_.Item<QLabel>(IDC_SKIPPED_HEADING)->text(), "Пропущено: 2");
  // A QListWidgetItem is user-checkable by default, so the flag has to be cleared for rows that
  // are only read.
  EXPECT_FALSE(skipped.item(0)->flags() & Qt::ItemIsUserCheckable);
  // Both lists have room, one above the other.
  QRect places = dialog_.placeList->geometry();
  EXPECT_GT(places.height(), 0);
  EXPECT_LT(places.bottom(), dialog_.GetDlgItem(IDC_SKIPPED_HEADING)->geometry().top());
  EXPECT_LT(dialog_.GetDlgItem(IDC_SKIPPED_HEADING)->geometry().bottom(), skipped.geometry().top());
}

TEST_P(ImportPlacesDlgTest, OkReportsTheTicksAsLeft) {
  ASSERT_TRUE(Open({}));
  // Both ticks are turned round from their starting values, false and true, so entries left as
  // they were would fail the test. It also shows that a duplicate may be ticked.
  SetChecked(*dialog_.placeList->item(0), true);
  SetChecked(*dialog_.placeList->item(1), false);
  dialog_.SendCommand(IDOK);
  EXPECT_EQ(dialog_.result(), IDOK);
  EXPECT_TRUE(dialog_.entries[0].ticked);
  EXPECT_FALSE(dialog_.entries[1].ticked);
}

}  // namespace
}  // namespace tovrik
