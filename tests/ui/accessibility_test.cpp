// What a screen reader hears from each dialog, read through QAccessible as a
// reader's bridge reads it: every field by its label, combo boxes by their
// label with the chosen entry as value, the soft keys by their text and
// reachable from the keyboard.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "domain/location.h"
#include "domain/task.h"
#include "tests/ui/ui_test_support.h"
#include "ui/item_edit_dlg.h"
#include "ui/select_dlg.h"
#include "ui/settings_dlg.h"

namespace tovrik {
namespace {

using testing_support::Device;
using testing_support::DeviceClassScope;

// An object without an accessible interface yields the text "(no interface)", so a comparison with
// an expected label fails with those words in its output instead of dereferencing null.
QString AccessibleText(QObject* object, QAccessible::Text kind) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible != nullptr ? accessible->text(kind) : QString("(no interface)");
}

// An editable combo box holds a QLineEdit as its child, and findChildren returns that child too.
// It is ruled out here because the combo box test compares it with its box.
bool IsField(QWidget* widget) {
  if (qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr) return false;  // its box's field
  return qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
         qobject_cast<QComboBox*>(widget) || qobject_cast<QListWidget*>(widget);
}

// The make member is a factory because the table below is filled before main runs, while a widget
// needs the application object and the device class that the fixture sets first.
struct NamingCase {
  const char* name;
  Device device;
  std::function<std::unique_ptr<CSmartphoneDialog>()> make;
  std::vector<std::pair<int, const char*>> names;  // control id, the name it must have
};

// GoogleTest prints the parameter of a failed case through this operator; without it the struct
// would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const NamingCase& c) { return out << c.name; }

// Kept at namespace scope because the editor is given its address, not a copy: the record has to
// outlive each dialog that Editor() hands out.
Location place = [] {
  Location sample;
  sample.name = "Дом";
  sample.latitude = 55.75;
  return sample;
}();
Task task;

std::unique_ptr<CSmartphoneDialog> Editor(int mode) {
  auto editor = std::make_unique<CItemEditDlg>(mode);
  // Location* and Task* have no common type for the conditional operator to choose, so one branch
  // is cast to StoredRecord* and the other converts to it.
  editor->item = mode == CItemEditDlg::PLACE_MODE ? static_cast<StoredRecord*>(&place) : &task;
  return editor;
}

std::unique_ptr<CSmartphoneDialog> Selection() {
  auto select = std::make_unique<CSelectDlg>();
  select->entries = {{0, "Дом", 1, 0, ListEntry::SELECTED}};
  return select;
}

std::unique_ptr<CSmartphoneDialog> Settings() {
  auto settings = std::make_unique<CSettingsDlg>();
  settings->port = "COM3";
  return settings;
}

// The same control id can carry another label by mode and device. IDC_POSITION is "Координаты:"
// for a place and "Места:" for a task, and IDC_COMMENT is "Комментарии:" on the desktop but
// "Заметки:" on the handset, so expected names belong to a row, not to an id.
const NamingCase NAMING_CASES[]{
    {"DesktopPlaceEditor", Device::Desktop, [] { return Editor(CItemEditDlg::PLACE_MODE); },
     {{IDC_NAME, "Имя:"}, {IDC_POSITION, "Координаты:"}, {IDC_COMMENT, "Комментарии:"}}},
    {"DesktopTaskEditor", Device::Desktop, [] { return Editor(CItemEditDlg::TASK_MODE); },
     {{IDC_NAME, "Имя:"}, {IDC_POSITION, "Места:"}, {IDC_RANGE, "Диапазон:"},
      {IDC_SPEED_LIMIT, "Скорость:"}, {IDC_COMMENT, "Комментарии:"}}},
    {"HandsetTaskEditor", Device::Handset, [] { return Editor(CItemEditDlg::TASK_MODE); },
     {{IDC_NAME, "Имя:"}, {IDC_RANGE, "Диапазон:"}, {IDC_SPEED_LIMIT, "Скорость:"},
      {IDC_COMMENT, "Заметки:"}}},
    {"DesktopSelection", Device::Desktop, Selection,
     {{IDC_PLACE_LIST, "Предупреждать, если я недалеко от:"}}},
    {"HandsetSelection", Device::Handset, Selection, {{IDC_PLACE_LIST, "Предупреждать, если я недалеко от:"}}},
    {"DesktopSettings", Device::Desktop, Settings,
     {{IDC_PORT, "COM порт:"}, {IDC_UNITS, "Расстояние:"}}},
    {"HandsetSettings", Device::Handset, Settings,
     {{IDC_PORT, "Порт GPS:"}, {IDC_UNITS, "Расстояние/скорость:"}}},
};

class NamingTest : public testing::TestWithParam<NamingCase> {
 protected:
  // As a fixture member this is constructed before the test body, so the device class is chosen by
  // the time make() builds the dialog, and it is destroyed after the dialog, a local of the body.
  DeviceClassScope device_{GetParam().device};
};

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NamingTest, testing::ValuesIn(NAMING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(NamingTest, EveryFieldIsNamedByItsLabel) {
  std::unique_ptr<CSmartphoneDialog> dialog = GetParam().make();
  ASSERT_TRUE(dialog->Create());
  for (const auto& [id, name] : GetParam().names) {
    QWidget* field = dialog->GetDlgItem(id);
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(AccessibleText(field, QAccessible::Name).toStdString(), name);
  }
  // The table pins exact names for chosen controls. This second pass covers the visible fields
  // that no row lists, so a field added to a dialog without a label is noticed as well.
  for (QWidget* widget : dialog->ClientArea()->findChildren<QWidget*>()) {
    // The dialog is created but not shown, so isVisible() would be false for each child.
    // isVisibleTo() asks whether the control would appear once the dialog does.
    if (!IsField(widget) || !widget->isVisibleTo(dialog.get())) continue;
    EXPECT_FALSE(AccessibleText(widget, QAccessible::Name).isEmpty())
        << widget->metaObject()->className();
  }
}

TEST_P(NamingTest, ComboBoxesGiveTheirEntryAsValueAndTheirFieldTheLabel) {
  std::unique_ptr<CSmartphoneDialog> dialog = GetParam().make();
  ASSERT_TRUE(dialog->Create());
  for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
    if (!box->isVisibleTo(dialog.get())) continue;
    const QString name = AccessibleText(box, QAccessible::Name);
    // A box named by its entry would be read as, say, "100" twice, without telling which setting
    // it belongs to.
    EXPECT_NE(name, box->currentText()) << "named by its label, not by its entry";
    EXPECT_EQ(AccessibleText(box, QAccessible::Value), box->currentText());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::ComboBox);
    // lineEdit() is null for a box that only offers a pick list. In an editable box the inner
    // field takes the focus, so it must carry the same label.
    if (box->lineEdit() != nullptr) {
      EXPECT_EQ(AccessibleText(box->lineEdit(), QAccessible::Name), name);
    }
  }
}

TEST_P(NamingTest, SoftKeysAreReachedAndNamedByTheirText) {
  std::unique_ptr<CSmartphoneDialog> dialog = GetParam().make();
  ASSERT_TRUE(dialog->Create());
  for (QPushButton* key : {&dialog->MenuBar()->LeftKey(), &dialog->MenuBar()->RightKey()}) {
    // TabFocus is one bit of the policy, so the mask also accepts StrongFocus, which adds focus by
    // click.
    EXPECT_TRUE(key->focusPolicy() & Qt::TabFocus) << key->text().toStdString();
    EXPECT_EQ(AccessibleText(key, QAccessible::Name), key->text());
  }
}

}  // namespace
}  // namespace tovrik
