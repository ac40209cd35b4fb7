/*
 * Checks the base dialog that the others build on: its back key, soft keys, modal run, menu
 * updates, fonts and background. TestDialog makes the command and update handlers public and lets
 * a test choose the menu bar. Handlers are registered before Create or a menu update, commands
 * then arrive from soft keys, menu items or SendCommand, and a command that ends the dialog is
 * read from result(), which stays 0 while the dialog is open. The larger rules are laid out as
 * tables of cases, each with a label that becomes the test's name.
 */
#include "ui/smartphone_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <optional>

#include "domain/location.h"
#include "domain/task.h"
#include "tests/ui/modal_watcher.h"
#include "tests/ui/ui_test_support.h"
#include "ui/item_edit_dlg.h"
#include "ui/soft_key_bar.h"

namespace tovrik {
namespace {

using testing_support::Device;
using testing_support::DeviceClassScope;
using testing_support::ModalWatcher;
using testing_support::ShowActive;

// A dialog whose message map and menu bar a test decides.
class TestDialog : public CSmartphoneDialog {
 public:
  // The id is stored after the base class has been constructed, so it takes effect through
  // GetMenuBarId when Create builds the bar.
  explicit TestDialog(int templateId, int menuBarId = IDR_DIALOG_MENU_BAR)
      : CSmartphoneDialog(templateId), menuBarId_(menuBarId) {}
  int GetMenuBarId() const override { return menuBarId_; }
  using CSmartphoneDialog::OnCommand;
  using CSmartphoneDialog::OnUpdateCommand;

 private:
  int menuBarId_;
};

// Shows separators as "-", so that a comparison of the joined texts covers the grouping of the
// items as well.
QStringList Texts(const QMenu& menu) {
  QStringList texts;
  for (QAction* action : menu.actions()) texts << (action->isSeparator() ? "-" : action->text());
  return texts;
}

// ---- the back key ----

enum class Host { PlaceEditor, TaskEditor, MainTemplate };

// One key press on one control of a real dialog: the text and caret before it, then the text and
// the dialog's result after it.
struct BackKeyCase {
  const char* label;
  Device device;
  Host host;
  int control;
  const char* text;  // placed in the control first; nullptr leaves it as it is
  int caret;         // -1: at the end
  Qt::Key key;
  const char* textAfter;
  int result;  // 0: the dialog stays open
};

std::ostream& operator<<(std::ostream& out, const BackKeyCase& c) { return out << c.label; }

// Back deletes the character before the caret in a field with text, on either device, and cancels
// when the field is empty. Escape does the same on a handset but cancels on a desktop whatever the
// field holds. With the caret at 1 in "Дом", Back removes the first letter and leaves "ом". Pick
// lists and push buttons swallow Back, while on the task list it cancels.
const BackKeyCase BACK_KEY_CASES[]{
    {"DesktopEscapeInANameWithTextCancels", Device::Desktop, Host::PlaceEditor, IDC_NAME, "Дом", -1,
     Qt::Key_Escape, "Дом", IDCANCEL},
    {"HandsetEscapeDeletesACharacterOfTheName", Device::Handset, Host::PlaceEditor, IDC_NAME, "Дом",
     -1, Qt::Key_Escape, "До", 0},
    {"DesktopBackDeletesACharacterOfTheName", Device::Desktop, Host::PlaceEditor, IDC_NAME, "Дом", -1,
     Qt::Key_Back, "До", 0},
    {"BackDeletesACharacterOfTheName", Device::Handset, Host::PlaceEditor, IDC_NAME, "Дом", -1,
     Qt::Key_Back, "До", 0},
    {"BackDeletesTheCharacterBeforeTheCaret", Device::Handset, Host::PlaceEditor, IDC_NAME, "Дом", 1,
     Qt::Key_Back, "ом", 0},
    {"EscapeInAnEmptyNameCancels", Device::Desktop, Host::PlaceEditor, IDC_NAME, "", -1,
     Qt::Key_Escape, "", IDCANCEL},
    {"BackInAnEmptyNameCancels", Device::Handset, Host::PlaceEditor, IDC_NAME, "", -1, Qt::Key_Back,
     "", IDCANCEL},
    {"BackDeletesACharacterOfTheComment", Device::Handset, Host::PlaceEditor, IDC_COMMENT, "ab", -1,
     Qt::Key_Back, "a", 0},
    {"HandsetEscapeDeletesACharacterOfTheComment", Device::Handset, Host::TaskEditor, IDC_COMMENT,
     "ab", -1, Qt::Key_Escape, "a", 0},
    {"DesktopEscapeInACommentCancels", Device::Desktop, Host::TaskEditor, IDC_COMMENT, "ab", -1,
     Qt::Key_Escape, "ab", IDCANCEL},
    {"BackInAnEmptyCommentCancels", Device::Handset, Host::TaskEditor, IDC_COMMENT, "", -1,
     Qt::Key_Back, "", IDCANCEL},
    {"DesktopBackDeletesACharacterOfATypedRange", Device::Desktop, Host::TaskEditor, IDC_RANGE, "150",
     -1, Qt::Key_Back, "15", 0},
    {"BackOnAPickListStays", Device::Handset, Host::TaskEditor, IDC_RANGE, nullptr, -1, Qt::Key_Back,
     "100", 0},
    {"BackOnThePositionDeletes", Device::Handset, Host::PlaceEditor, IDC_POSITION, nullptr, -1,
     Qt::Key_Back, "55.7500°, 37.6000", 0},
    {"BackOnAPushButtonStays", Device::Desktop, Host::MainTemplate, ID_NEW_PLACE, nullptr, -1,
     Qt::Key_Back, "Новое место...", 0},
    {"DesktopEscapeOnAPushButtonCancels", Device::Desktop, Host::MainTemplate, ID_NEW_PLACE, nullptr,
     -1, Qt::Key_Escape, "Новое место...", IDCANCEL},
    {"BackOnAListCancels", Device::Handset, Host::MainTemplate, IDC_TASK_LIST, nullptr, -1,
     Qt::Key_Back, "", IDCANCEL},
};

// Reads whichever kind of control a case names. Other kinds, such as the task list, give an empty
// text, which is what their cases expect.
QString TextOf(QWidget& control) {
  if (auto* edit = qobject_cast<QLineEdit*>(&control)) return edit->text();
  if (auto* text = qobject_cast<QPlainTextEdit*>(&control)) return text->toPlainText();
  if (auto* box = qobject_cast<QComboBox*>(&control)) return box->currentText();
  if (auto* button = qobject_cast<QPushButton*>(&control)) return button->text();
  return {};
}

// The caret position is used for line edits only; a comment always gets its caret at the end.
void PlaceText(QWidget& control, const char* text, int caret) {
  QString value = QString::fromUtf8(text);
  if (auto* box = qobject_cast<QComboBox*>(&control)) {
    // Takes effect only on an editable combo box, such as the desktop's range.
    box->setEditText(value);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
    edit->setText(value);
    if (caret >= 0) edit->setCursorPosition(caret);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) {
    plain->setPlainText(value);
    // setPlainText leaves the caret at the start, where Back would have nothing to delete.
    plain->moveCursor(QTextCursor::End);
  }
}

class BackKeyTest : public testing::TestWithParam<BackKeyCase> {
 protected:
  // Builds the dialog a case asks for. The editors get a pointer to the fixture's place or task,
  // which therefore has to outlive them; the test's local dialog is gone before the fixture.
  std::unique_ptr<CSmartphoneDialog> MakeHost() {
    switch (GetParam().host) {
      case Host::MainTemplate:
        return std::make_unique<TestDialog>(isSmartphone ? IDD_MAIN_SMARTPHONE : IDD_MAIN_POCKETPC);
      case Host::PlaceEditor: {
        auto editor = std::make_unique<CItemEditDlg>(CItemEditDlg::PLACE_MODE);
        // Gives the position field the text "55.7500°, 37.6000°", from which one Back takes the
        // last degree sign.
        place_.latitude = 55.75;
        place_.longitude = 37.6;
        editor->item = &place_;
        return editor;
      }
      case Host::TaskEditor: {
        auto editor = std::make_unique<CItemEditDlg>(CItemEditDlg::TASK_MODE);
        editor->item = &task_;
        return editor;
      }
    }
    // No enumerator gets here; it only keeps the function from ending without a value.
    return nullptr;
  }

  DeviceClassScope device_{GetParam().device};
  Location place_;
  Task task_;
};

INSTANTIATE_TEST_SUITE_P(Cases, BackKeyTest, testing::ValuesIn(BACK_KEY_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(BackKeyTest, DeletesInAFieldWithTextAndCancelsElsewhere) {
  const BackKeyCase& c = GetParam();
  std::unique_ptr<CSmartphoneDialog> dialog = MakeHost();
  ASSERT_TRUE(ShowActive(*dialog));
  QWidget* control = dialog->GetDlgItem(c.control);
  ASSERT_NE(control, nullptr);
  // A null text keeps what the dialog itself put there, such as the default range of 100.
  if (c.text != nullptr) PlaceText(*control, c.text, c.caret);
  control->setFocus();
  // A control may leave the focus to a child widget, so either counts, and the key goes to the
  // widget that really holds the focus.
  ASSERT_TRUE(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));

  QTest::keyClick(QApplication::focusWidget(), c.key);

  EXPECT_EQ(TextOf(*control).toStdString(), c.textAfter);
  EXPECT_EQ(dialog->result(), c.result);
  // The dialog must close exactly when a result was set.
  EXPECT_EQ(dialog->isVisible(), c.result == 0);
}

// ---- soft keys ----

TEST(SoftKeyTest, DialogsHaveOkAndCancel) {
  TestDialog dialog(IDD_SETTINGS_POCKETPC);
  ASSERT_TRUE(dialog.Create());
  ASSERT_NE(dialog.MenuBar(), nullptr);
  // Asks the base class itself, because TestDialog overrides the id and would only repeat its own
  // default.
  EXPECT_EQ(CSmartphoneDialog(IDD_SETTINGS_POCKETPC).GetMenuBarId(), IDR_DIALOG_MENU_BAR);
  SoftKeyBar& keys = *dialog.MenuBar();
  EXPECT_EQ(keys.LeftKey().text(), "OK");
  EXPECT_EQ(keys.RightKey().text(), "Отмена");
  EXPECT_TRUE(keys.LeftKey().isEnabled());
  EXPECT_TRUE(keys.RightKey().isEnabled());
  // With plain OK and Cancel keys there is no menu behind the right one.
  EXPECT_EQ(keys.DropDownMenu(), nullptr);

  keys.LeftKey().click();
  EXPECT_EQ(dialog.result(), IDOK);
}

TEST(SoftKeyTest, TheMainBarHasADisabledDoneKeyAndTheMenu) {
  TestDialog dialog(IDD_MAIN_POCKETPC, IDR_MAIN_MENU_BAR);
  ASSERT_TRUE(dialog.Create());
  ASSERT_NE(dialog.MenuBar(), nullptr);
  SoftKeyBar& keys = *dialog.MenuBar();
  EXPECT_EQ(keys.LeftKey().text(), "Выполнить");
  EXPECT_FALSE(keys.LeftKey().isEnabled());
  EXPECT_EQ(keys.RightKey().text(), "Меню");
  ASSERT_NE(keys.DropDownMenu(), nullptr);
  // The order matters to the update test below, which finds the items by index: 0 deletes a task,
  // 1 is a separator, 2 adds a place.
  EXPECT_EQ(Texts(*keys.DropDownMenu()).join('|'),
            "Удалить задачу|-|Новое место...|Все места...|-|Настройки...|О программе...|-|Выход|-|"
            "Импорт мест...|Экспорт мест...");
}

TEST(SoftKeyTest, TheMenuSendsItsCommandsToTheDialog) {
  TestDialog dialog(IDD_MAIN_POCKETPC, IDR_MAIN_MENU_BAR);
  std::vector<int> received;
  for (int command : {ID_SETTINGS, ID_EXIT}) {
    // The command is captured by value since the loop variable ends with each pass, whereas the
    // list is shared by reference.
    dialog.OnCommand(command, [&received, command] { received.push_back(command); });
  }
  ASSERT_TRUE(dialog.Create());
  for (QAction* action : dialog.MenuBar()->DropDownMenu()->actions()) {
    // Triggers every item, though only two have handlers. The list below must hold just those two,
    // in menu order.
    if (!action->isSeparator()) action->trigger();
  }
  EXPECT_EQ(received, (std::vector<int>{ID_SETTINGS, ID_EXIT}));
}

TEST(SoftKeyTest, UpdateHandlersDecideTheMenuItemsBeforeItOpens) {
  TestDialog dialog(IDD_MAIN_POCKETPC, IDR_MAIN_MENU_BAR);
  bool canDelete = false;
  dialog.OnCommand(ID_DELETE_TASK, [] {});
  // Captures by reference, so changing `canDelete` later changes the handler's answer without
  // registering it again.
  dialog.OnUpdateCommand(ID_DELETE_TASK, [&] { return canDelete; });
  ASSERT_TRUE(dialog.Create());
  QMenu& menu = *dialog.MenuBar()->DropDownMenu();

  // Emitting the signal by hand runs the update without opening the menu, which would wait for the
  // user.
  emit menu.aboutToShow();
  EXPECT_FALSE(menu.actions().at(0)->isEnabled());
  // Plain items without an update handler stay as they are.
  EXPECT_TRUE(menu.actions().at(2)->isEnabled());

  canDelete = true;
  emit menu.aboutToShow();
  EXPECT_TRUE(menu.actions().at(0)->isEnabled());
}

// A dialog whose menu bar cannot be built still opens and works.
TEST(SoftKeyTest, WithoutItsMenuBarADialogStillOpens) {
  // No menu bar has the id 999, so MenuBar() stays null and callers have to allow for that.
  // Commands still reach the dialog.
  TestDialog dialog(IDD_SETTINGS_POCKETPC, 999);
  ASSERT_TRUE(ShowActive(dialog));
  EXPECT_EQ(dialog.MenuBar(), nullptr);
  dialog.SendCommand(IDCANCEL);
  EXPECT_EQ(dialog.result(), IDCANCEL);
}

// Without a template DoModal reports IDCANCEL, so a caller treats a dialog that could not be built
// like one the user dismissed.
TEST(SoftKeyTest, AMissingTemplateBuildsNothing) {
  CSmartphoneDialog dialog(999);
  EXPECT_FALSE(dialog.Create());
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// ---- running modally ----

class DoModalTest : public testing::TestWithParam<Device> {
 protected:
  DeviceClassScope device_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothDevices, DoModalTest, testing::Values(Device::Handset, Device::Desktop),
                         testing::PrintToStringParamName());

// A handset's dialog fills the screen; a desktop's opens at its template's
// size, in its template's proportions.
TEST_P(DoModalTest, RunsUntilACommandEndsIt) {
  CSmartphoneDialog about(isSmartphone ? IDD_ABOUT_SMARTPHONE : IDD_ABOUT_POCKETPC);
  // Dereferenced at once: the template must exist, as it does for both About pages.
  const DialogTemplate& layout = *FindDialogTemplate(about.TemplateId());
  // Set up before DoModal, which blocks until something inside its loop ends the dialog.
  ModalWatcher watcher([&](QWidget& window) {
    EXPECT_EQ(&window, &about);
    EXPECT_EQ(about.isMaximized(), isSmartphone);
    // On a handset the screen decides the size, so only the desktop is compared with the template,
    // after converting its units to pixels.
    if (!isSmartphone) {
      EXPECT_EQ(about.ClientArea()->size(), about.Metrics().ToPixels(layout.width, layout.height));
    }
    // Ends the loop from within; without it DoModal would not return.
    about.SendCommand(IDOK);
  });

  EXPECT_EQ(about.DoModal(), IDOK);
  // The dialog must be the only modal window that opened on the way.
  EXPECT_EQ(watcher.Windows().size(), 1u);
}

// ---- popup-menu update rule ----

constexpr int HANDLED = 40001;
// No test registers a command handler for this id, though one case gives it an update handler.
constexpr int NOT_HANDLED = 40002;

// One menu item and its enabled state before and after the update.
struct UpdateCase {
  const char* label;
  bool submenu;                // the item opens a submenu whose first item has `command`
  int command;
  // Empty means that no update handler is registered, which differs from a handler that answers
  // false.
  std::optional<bool> update;  // an update handler's answer
  bool enabledBefore;
  bool enabledAfter;
};

std::ostream& operator<<(std::ostream& out, const UpdateCase& c) { return out << c.label; }

// An update handler decides first. Without one, a submenu is enabled if its first item's command
// is handled, and OK counts as handled without being registered. A plain item without an update
// handler keeps its state, so those cases start from both states. Where the update must change
// something, the state before is the opposite of the one expected.
const UpdateCase UPDATE_CASES[]{
    {"SubmenuOfAHandledCommandIsEnabled", true, HANDLED, std::nullopt, false, true},
    {"SubmenuOfAnUnhandledCommandIsDisabled", true, NOT_HANDLED, std::nullopt, true, false},
    {"SubmenuFollowsItsUpdateHandler", true, HANDLED, false, true, false},
    {"SubmenuOfOkIsEnabled", true, IDOK, std::nullopt, false, true},
    {"PlainUnhandledItemStaysEnabled", false, NOT_HANDLED, std::nullopt, true, true},
    {"PlainHandledItemStaysDisabled", false, HANDLED, std::nullopt, false, false},
    {"PlainItemFollowsItsUpdateHandler", false, NOT_HANDLED, true, false, true},
};

class MenuUpdateTest : public testing::TestWithParam<UpdateCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, MenuUpdateTest, testing::ValuesIn(UPDATE_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(MenuUpdateTest, ItemsAreEnabledByTheRule) {
  const UpdateCase& c = GetParam();
  TestDialog dialog(IDD_SETTINGS_POCKETPC);
  dialog.OnCommand(HANDLED, [] {});
  // The handler is registered for the case's command, which for a submenu is that of its first
  // item. The answer is copied into the lambda.
  if (c.update) dialog.OnUpdateCommand(c.command, [answer = *c.update] { return answer; });
  QMenu menu;
  // A separator carries no command; the update has to step over it and still reach the item behind
  // it.
  menu.addSeparator();
  QAction* item = nullptr;
  if (c.submenu) {
    QMenu* submenu = menu.addMenu("Sub");
    // Items carry their command id as data, and the update reads it from there.
    submenu->addAction("First")->setData(c.command);
    // Never handled, so an enabled submenu can owe that only to its first item.
    submenu->addAction("Second")->setData(NOT_HANDLED);
    // The entry that stands for the submenu in its parent menu; its enabled state is what the rule
    // sets.
    item = submenu->menuAction();
  } else {
    item = menu.addAction("Item");
    item->setData(c.command);
  }
  item->setEnabled(c.enabledBefore);

  dialog.UpdateMenuItems(menu);

  EXPECT_EQ(item->isEnabled(), c.enabledAfter);
  EXPECT_TRUE(menu.actions().front()->isSeparator());
}

// A separator has no command to judge by, so the submenu keeps its state. If the update went on to
// the next item, whose command is unhandled, it would disable the submenu.
TEST(MenuUpdateRuleTest, ASubmenuStartingWithASeparatorIsLeftAlone) {
  TestDialog dialog(IDD_SETTINGS_POCKETPC);
  QMenu menu;
  QMenu* submenu = menu.addMenu("Sub");
  submenu->addSeparator();
  submenu->addAction("First")->setData(NOT_HANDLED);
  submenu->menuAction()->setEnabled(true);

  dialog.UpdateMenuItems(menu);

  EXPECT_TRUE(submenu->menuAction()->isEnabled());
}

// ---- fonts and picture ----

struct FontCase {
  // A device class and an application font, with the pixel height expected for the fixed fonts. At
  // 12 points the base height grows by 1.5, so 14 becomes 21 and 12 becomes 18; at 16 points it
  // doubles to 28 and 24.
  Device device;
  double applicationPoints;
  int fixedPixels;  // 14 or 12 device pixels, grown with the desktop's font
};

class FontTest : public testing::TestWithParam<FontCase> {
 protected:
  // The dialog takes its font when it is created, so the application font is changed before the
  // test body runs.
  void SetUp() override {
    QFont font = usualFont_;
    font.setPointSizeF(GetParam().applicationPoints);
    QApplication::setFont(font);
  }
  // The font belongs to the whole application and would carry over into later tests.
  void TearDown() override { QApplication::setFont(usualFont_); }

  DeviceClassScope device_{GetParam().device};
  // Read while the fixture is constructed, before SetUp changes the font.
  QFont usualFont_ = QApplication::font();
};

INSTANTIATE_TEST_SUITE_P(Cases, FontTest,
                         testing::Values(FontCase{Device::Handset, 12, 21},
                                         FontCase{Device::Desktop, 12, 18},
                                         FontCase{Device::Handset, 16, 28},
                                         FontCase{Device::Desktop, 16, 24}),
                         [](const auto& info) {
                           // Gives names such as "Handset12pt". The size is cut to an integer
                           // because a decimal point is not allowed in a test name.
                           return (info.param.device == Device::Handset ? "Handset" : "Desktop") +
                                  std::to_string(static_cast<int>(info.param.applicationPoints)) +
                                  "pt";
                         });

TEST_P(FontTest, FontsDeriveFromTheDialogFont) {
  // The settings templates differ in font face and size, never in the fonts' heights.
  CSmartphoneDialog dialog(isSmartphone ? IDD_SETTINGS_SMARTPHONE : IDD_SETTINGS_POCKETPC);
  ASSERT_TRUE(dialog.Create());
  QFont dialogFont = dialog.font();

  EXPECT_EQ(dialog.boldFont.family(), dialogFont.family());
  // The bold font keeps the dialog font's point size, while the two fixed fonts below are set in
  // pixels.
  EXPECT_EQ(dialog.boldFont.pointSizeF(), dialogFont.pointSizeF());
  EXPECT_EQ(dialog.boldFont.weight(), QFont::Bold);
  EXPECT_EQ(dialog.normalFixedFont.family(), dialogFont.family());
  EXPECT_EQ(dialog.normalFixedFont.pixelSize(), GetParam().fixedPixels);
  EXPECT_EQ(dialog.normalFixedFont.weight(), QFont::Normal);
  EXPECT_EQ(dialog.boldFixedFont.pixelSize(), GetParam().fixedPixels);
  EXPECT_EQ(dialog.boldFixedFont.weight(), QFont::Bold);
}

TEST(PictureTest, TheBackgroundIsLoadedAtItsSize) {
  CSmartphoneDialog dialog(IDD_SETTINGS_POCKETPC);
  ASSERT_TRUE(dialog.Create());
  ASSERT_FALSE(dialog.background.isNull());
  // This size has the screen's pixel ratio divided out, so the comparison holds on high-density
  // screens too. One pixel of tolerance allows for rounding.
  QSizeF size = dialog.background.deviceIndependentSize();
  EXPECT_NEAR(size.width(), dialog.Metrics().Pixels(111), 1);
  EXPECT_NEAR(size.height(), dialog.Metrics().Pixels(133), 1);
}

}  // namespace
}  // namespace tovrik
