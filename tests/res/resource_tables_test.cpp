// Faults in the resource tables that no compiler sees: a control id bound
// twice in one template, a soft key naming a missing string or menu, a string
// constant without its text, a picture missing from the linked resources.

#include <gtest/gtest.h>

#include <QFile>
#include <QSvgRenderer>
#include <set>

#include "domain/position_problem.h"
#include "res/dialog_templates.h"
#include "res/menus.h"
#include "res/pictures.h"
#include "res/resource_ids.h"
#include "res/string_table.h"

namespace tovrik {
namespace {

constexpr int DIALOG_TEMPLATES[]{
    IDD_MAIN_SMARTPHONE,     IDD_MAIN_POCKETPC,     IDD_ITEM_EDIT_SMARTPHONE,
    IDD_ITEM_EDIT_POCKETPC,  IDD_SELECT_SMARTPHONE, IDD_SELECT_POCKETPC,
    IDD_SETTINGS_SMARTPHONE, IDD_SETTINGS_POCKETPC, IDD_ABOUT_SMARTPHONE,
    IDD_ABOUT_POCKETPC,      IDD_IMPORT_SMARTPHONE, IDD_IMPORT_POCKETPC,
};

constexpr int STRINGS[]{
    IDS_OK,        IDS_CANCEL,      IDS_MENU,          IDS_GPS_UNAVAILABLE, IDS_SEARCHING,
    IDS_GPS_STARTED, IDS_DONE,      IDS_UNDONE,        IDS_PLACE,           IDS_TASK,
    IDS_PLACES,    IDS_ENTER_NAME,  IDS_HINT_POCKETPC, IDS_HINT_SMARTPHONE, IDS_METRES,
    IDS_MILES,     IDS_KNOTS,       IDS_SECONDS_AGO,   IDS_REMINDER_ROW,    IDS_CHOOSE_PLACE,
    IDS_SYSTEM_GPS, IDS_APPLICATION_TITLE,
};

TEST(StringTableTest, EveryStringConstantHasItsText) {
  for (int id : STRINGS) EXPECT_FALSE(LoadString(id).empty()) << id;
  EXPECT_TRUE(LoadString(2003).empty());
  EXPECT_TRUE(LoadString(0).empty());
  EXPECT_TRUE(LoadString(99999).empty());
}

// The engine's texts are found by number too, and no number is taken twice.
TEST(StringTableTest, FindsTheEnginesTexts) {
  for (const StringResource& text : PositionProblemTexts()) {
    EXPECT_EQ(LoadString(text.id), text.text) << text.id;
  }
}

// Dialogs find their controls by id: a second control with the same id
// would never be reached.
TEST(DialogTemplateTest, ControlIdsAreUniqueInEachTemplate) {
  for (int id : DIALOG_TEMPLATES) {
    const DialogTemplate* dialog = FindDialogTemplate(id);
    ASSERT_NE(dialog, nullptr) << id;
    EXPECT_EQ(dialog->id, id);
    std::set<int> seen;
    for (const ControlTemplate& control : dialog->controls) {
      if (control.id == IDC_STATIC) continue;
      EXPECT_TRUE(seen.insert(control.id).second) << "template " << id << ", control " << control.id;
    }
  }
  EXPECT_EQ(FindDialogTemplate(103), nullptr);
}

void ExpectCommandsNamed(std::span<const MenuItem> items, int menuId) {
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) {
      EXPECT_EQ(item.command, 0) << "menu " << menuId;
    } else if (!item.submenu.empty()) {
      ExpectCommandsNamed(item.submenu, menuId);
    } else {
      EXPECT_NE(item.command, 0) << "menu " << menuId << ": " << item.text;
      EXPECT_STRNE(item.text, "") << "menu " << menuId << ": " << item.command;
    }
  }
}

TEST(MenuTest, PopupsHoldNamedCommands) {
  for (int id : {IDR_MAIN_MENU, IDR_TASK_POPUP_MENU, IDR_PLACE_POPUP_MENU}) {
    const MenuTemplate* menu = FindMenu(id);
    ASSERT_NE(menu, nullptr) << id;
    ASSERT_FALSE(menu->items.empty()) << id;
    EXPECT_FALSE(menu->items.front().submenu.empty()) << "menu " << id << " pops up nothing";
    ExpectCommandsNamed(menu->items, id);
  }
}

TEST(MenuTest, SoftKeysNameExistingStringsAndMenus) {
  for (int id : {IDR_MAIN_MENU_BAR, IDR_DIALOG_MENU_BAR}) {
    const MenuBarTemplate* bar = FindMenuBar(id);
    ASSERT_NE(bar, nullptr) << id;
    for (const SoftKeyTemplate& key : {bar->left, bar->right}) {
      EXPECT_FALSE(LoadString(key.textStringId).empty()) << "bar " << id;
      if (key.dropDownMenuId != 0) {
        EXPECT_NE(FindMenu(key.dropDownMenuId), nullptr) << "bar " << id;
      }
    }
  }
}

struct PictureCase {
  int id;
  double aspect;  // width / height
};

// The pictures are linked in from a static library, where a resource that no
// object file pulls in silently goes missing.
TEST(PictureTest, EveryPictureIsLinkedInAndDrawable) {
  for (PictureCase picture : {PictureCase{IDI_APPLICATION_ICON, 1.0}, PictureCase{IDB_BACKGROUND, 111.0 / 133.0},
                              PictureCase{IDI_NOTIFICATION_ICON, 1.0}}) {
    QString path = QString::fromStdString(PicturePath(picture.id));
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    QSvgRenderer renderer(path);
    ASSERT_TRUE(renderer.isValid()) << path.toStdString();
    QSizeF size = renderer.viewBoxF().size();
    EXPECT_NEAR(size.width() / size.height(), picture.aspect, 0.01) << path.toStdString();
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(PicturePath(129))));
}

}  // namespace
}  // namespace tovrik
