// Every window, menu and string in each language, in both device classes: the
// English windows show no Cyrillic letter, the Russian ones no English word
// other than names (GPS, COM0, OK, Tovrik).

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "domain/display_units.h"
#include "domain/location.h"
#include "domain/task.h"
#include "reminder/reminder_text.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_texts.h"
#include "ui/item_edit_dlg.h"
#include "ui/menu_builder.h"
#include "ui/select_dlg.h"
#include "ui/settings_dlg.h"

namespace tovrik {
namespace {

using testing_support::Device;
using testing_support::DeviceClassScope;
using testing_support::EnglishWords;
using testing_support::HasCyrillic;
using testing_support::LanguageScope;
using testing_support::TextsOf;

QStringList TextsOfMenu(int menuId) {
  std::unique_ptr<QMenu> menu(BuildPopupMenu(menuId, nullptr, [](int) {}));
  return menu ? testing_support::TextsOfMenu(*menu) : QStringList();
}

Location SamplePlace() {
  Location place;
  place.name = "Home";
  place.latitude = 55.75;
  place.longitude = 37.62;
  return place;
}

Task SampleTask() {
  Task task;
  task.text = "Buy bread";
  return task;
}

// Every dialog as a person meets it, in each unit system where it shows units.
// The main window is walked with the application's tests.
std::vector<std::function<std::unique_ptr<CSmartphoneDialog>()>> Dialogs() {
  static Location place = SamplePlace();
  static Task task = SampleTask();
  std::vector<std::function<std::unique_ptr<CSmartphoneDialog>()>> dialogs;
  dialogs.push_back([] {
    return std::make_unique<CSmartphoneDialog>(isSmartphone ? IDD_ABOUT_SMARTPHONE
                                                            : IDD_ABOUT_POCKETPC);
  });
  dialogs.push_back([] {
    auto dialog = std::make_unique<CItemEditDlg>(CItemEditDlg::PLACE_MODE);
    dialog->item = &place;
    return dialog;
  });
  for (UnitSystem units : {UnitSystem::Meters, UnitSystem::Miles, UnitSystem::Knots}) {
    dialogs.push_back([units] {
      auto dialog = std::make_unique<CItemEditDlg>(CItemEditDlg::TASK_MODE);
      dialog->item = &task;
      dialog->units = units;
      return dialog;
    });
  }
  dialogs.push_back([] { return std::make_unique<CSelectDlg>(); });
  dialogs.push_back([] { return std::make_unique<CSettingsDlg>(); });
  return dialogs;
}

// Every string of the table, and the reminder's texts in each unit system.
QStringList TextsOfStrings() {
  QStringList texts;
  for (int id = 1; id <= IDS_APPLICATION_TITLE; ++id) texts << Text(id);
  for (UnitSystem units : {UnitSystem::Meters, UnitSystem::Miles}) {
    SetDisplayUnits(units);
    texts << QString::fromStdString(ReminderRowFormat());
  }
  SetDisplayUnits(UnitSystem::Meters);
  texts << QString::fromStdString(DoneButtonText());
  texts.removeAll(QString());
  return texts;
}

QStringList EveryText() {
  QStringList texts = TextsOfStrings();
  for (const auto& make : Dialogs()) {
    std::unique_ptr<CSmartphoneDialog> dialog = make();
    EXPECT_TRUE(dialog->Create());
    dialog->show();
    texts << TextsOf(*dialog);
  }
  for (int menu : {IDR_MAIN_MENU, IDR_TASK_POPUP_MENU, IDR_PLACE_POPUP_MENU}) {
    texts << TextsOfMenu(menu);
  }
  return texts;
}

class WindowLanguageTest : public testing::TestWithParam<Device> {
 protected:
  DeviceClassScope device_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothDevices, WindowLanguageTest,
                         testing::Values(Device::Handset, Device::Desktop),
                         testing::PrintToStringParamName());

TEST_P(WindowLanguageTest, EnglishShowsNoCyrillic) {
  LanguageScope english(Language::English);
  const QStringList texts = EveryText();
  EXPECT_GT(texts.size(), 50);
  for (const QString& text : texts) EXPECT_FALSE(HasCyrillic(text)) << text.toStdString();
}

TEST_P(WindowLanguageTest, RussianShowsNoEnglishWordButNames) {
  LanguageScope russian(Language::Russian);
  const QStringList texts = EveryText();
  EXPECT_GT(texts.size(), 50);
  for (const QString& text : texts) {
    EXPECT_EQ(EnglishWords(text).join(' ').toStdString(), "") << text.toStdString();
  }
}

// Names stay and placeholders are no words; anything else in Latin letters is.
TEST(WindowLanguageCheck, TellsEnglishWordsFromNamesAndPlaceholders) {
  EXPECT_EQ(EnglishWords("Старт GPS, COM0, OK, Tovrik © Quorl tovrik@quorl.org"), QStringList());
  EXPECT_EQ(EnglishWords("<b>%s</b> в %d метрах - %s; от %1 до %2"), QStringList());
  EXPECT_EQ(EnglishWords("Name: Settings"), (QStringList{"Name", "Settings"}));
}

}  // namespace
}  // namespace tovrik
