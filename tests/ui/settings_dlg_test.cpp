/*
 * Checks how the settings dialog turns stored values into selections and back. The caller fills
 * the dialog's public fields, shows it, and reads the same fields again after a key has closed it:
 * OK writes the selections into them, while Cancel and closing the window leave them alone. One
 * table of stored values covers the conversion rule on the handset template, and a second fixture
 * repeats the rest for both device classes. The About page, a plain CSmartphoneDialog, is checked
 * at the end.
 */
#include "ui/settings_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "tests/ui/ui_test_support.h"
#include "ui/soft_key_bar.h"

namespace tovrik {
namespace {

using testing_support::Device;
using testing_support::DeviceClassScope;
using testing_support::ShowActive;

constexpr const char* SYSTEM_GPS = "Системные настройки";

QStringList Entries(const QComboBox& box) {
  QStringList texts;
  for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
  return texts;
}

// One stored pair of values, what the boxes show for it, and what OK gives back. The last two may
// differ from the stored ones, since OK returns the selection and not the original.
struct SettingsCase {
  const char* label;
  const char* storedPort;
  int storedUnits;
  const char* shownPort;   // the selected source entry
  const char* shownUnits;  // the selected unit entry; "" for none
  const char* portAfterOk;
  int unitsAfterOk;
};

// Makes a failing case print its label.
std::ostream& operator<<(std::ostream& out, const SettingsCase& c) { return out << c.label; }

// A port selects the first entry that begins with it, ignoring case: "com7" finds COM7, and "COM"
// finds COM0 before the others. An empty or unmatched port selects the system entry, which OK
// gives back as GPD0. Units are an index from 0 to 2; values outside it, such as 7, select nothing
// and come back as -1.
const SettingsCase SETTINGS_CASES[]{
    {"SerialPort", "COM3", 0, "COM3", "Метры", "COM3", 0},
    {"LastSerialPort", "COM9", 1, "COM9", "Мили", "COM9", 1},
    {"PortInOtherCase", "com7", 0, "COM7", "Метры", "COM7", 0},
    {"SystemGps", "GPD0", 0, SYSTEM_GPS, "Метры", "GPD0", 0},
    {"EmptyPort", "", 0, SYSTEM_GPS, "Метры", "GPD0", 0},
    {"PrefixSelectsTheFirstMatch", "COM", 0, "COM0", "Метры", "COM0", 0},
    {"UnknownPortSelectsTheSystem", "/dev/ttyUSB0", 0, SYSTEM_GPS, "Метры", "GPD0", 0},
    {"Knots", "COM1", 2, "COM1", "Узлы/морские мили", "COM1", 2},
    {"UnitsBeyondTheList", "COM1", 7, "COM1", "", "COM1", -1},
    {"NegativeUnits", "COM1", -1, "COM1", "", "COM1", -1},
};

// Both templates share the rule; each one's own lists are checked below.
class SettingsDlgTest : public testing::TestWithParam<SettingsCase> {
 protected:
  const SettingsCase& Case() const { return GetParam(); }

  DeviceClassScope device_{Device::Handset};
};

// The labels become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsDlgTest, testing::ValuesIn(SETTINGS_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(SettingsDlgTest, PreselectsTheStoredValuesAndOkGivesThemBack) {
  CSettingsDlg dialog;
  dialog.port = QString::fromUtf8(Case().storedPort);
  dialog.units = Case().storedUnits;
  ASSERT_TRUE(ShowActive(dialog));

  EXPECT_EQ(dialog.portBox->currentText().toStdString(), Case().shownPort);
  // A combo box with no current entry has an empty text, which is what "" in the table stands for.
  EXPECT_EQ(dialog.unitsBox->currentText().toStdString(), Case().shownUnits);

  dialog.MenuBar()->KeyFor(IDOK)->click();

  EXPECT_EQ(dialog.result(), IDOK);
  EXPECT_EQ(dialog.port.toStdString(), Case().portAfterOk);
  EXPECT_EQ(dialog.units, Case().unitsAfterOk);
}

class SettingsDeviceTest : public testing::TestWithParam<Device> {
 protected:
  DeviceClassScope device_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothDevices, SettingsDeviceTest,
                         testing::Values(Device::Handset, Device::Desktop),
                         testing::PrintToStringParamName());

TEST_P(SettingsDeviceTest, ListsTheSourcesAndTheUnitsInOrder) {
  CSettingsDlg dialog;
  // The lists are filled by Create already, so the dialog need not be shown.
  ASSERT_TRUE(dialog.Create());
  // Joining the texts checks their number, wording and order in a single comparison.
  EXPECT_EQ(Entries(*dialog.portBox).join('|'),
            QString("%1|COM0|COM1|COM2|COM3|COM4|COM5|COM6|COM7|COM8|COM9").arg(SYSTEM_GPS));
  EXPECT_EQ(Entries(*dialog.unitsBox).join('|'), "Метры|Мили|Узлы/морские мили");
  EXPECT_FALSE(dialog.portBox->isEditable());
  EXPECT_FALSE(dialog.unitsBox->isEditable());
  EXPECT_EQ(dialog.Item<QLabel>(IDC_PORT_LABEL)->text(), isSmartphone ? "Порт GPS:" : "COM порт:");
}

TEST_P(SettingsDeviceTest, TheChosenEntriesAreTaken) {
  CSettingsDlg dialog;
  dialog.port = "GPD0";
  ASSERT_TRUE(ShowActive(dialog));
  // Found by its text: the system entry takes index 0, so COM5 is at 6, not 5. The units are
  // stored as the index itself.
  dialog.portBox->setCurrentIndex(dialog.portBox->findText("COM5"));
  dialog.unitsBox->setCurrentIndex(2);

  dialog.SendCommand(IDOK);

  EXPECT_EQ(dialog.port, "COM5");
  EXPECT_EQ(dialog.units, 2);
}

// Below the two settings of the GPS and the units, in both device classes.
TEST_P(SettingsDeviceTest, TheStartAtLoginBoxShowsTheSettingAndOkGivesBackTheChoice) {
  // Runs from both stored values, so the one click below must turn the setting on once and off
  // once.
  for (bool stored : {false, true}) {
    CSettingsDlg dialog;
    dialog.startAtLogin = stored;
    ASSERT_TRUE(ShowActive(dialog));
    QCheckBox& box = *dialog.startAtLoginBox;
    EXPECT_EQ(box.text(), "Запускать при входе");
    EXPECT_EQ(box.isChecked(), stored);
    EXPECT_GT(box.geometry().top(), dialog.unitsBox->geometry().bottom());
    // The box must be reachable with the keyboard too.
    EXPECT_TRUE(box.focusPolicy() & Qt::TabFocus);

    box.click();
    dialog.MenuBar()->KeyFor(IDOK)->click();

    EXPECT_EQ(dialog.startAtLogin, !stored);
  }
}

// Even a value the lists cannot show goes back unchanged.
TEST_P(SettingsDeviceTest, CancelChangesNothing) {
  // OK would return these as "COM3" and -1, as the table above shows, so finding them unchanged
  // proves that nothing was written back.
  CSettingsDlg dialog;
  dialog.port = "com3";
  dialog.units = 7;
  dialog.startAtLogin = true;
  ASSERT_TRUE(ShowActive(dialog));
  // Each control is moved away from what it showed, so there is a change for Cancel to drop.
  dialog.portBox->setCurrentIndex(5);
  dialog.unitsBox->setCurrentIndex(1);
  dialog.startAtLoginBox->setChecked(false);

  dialog.MenuBar()->KeyFor(IDCANCEL)->click();

  EXPECT_EQ(dialog.result(), IDCANCEL);
  EXPECT_EQ(dialog.port, "com3");
  EXPECT_EQ(dialog.units, 7);
  EXPECT_TRUE(dialog.startAtLogin);
}

TEST_P(SettingsDeviceTest, TheCloseButtonChangesNothing) {
  CSettingsDlg dialog;
  dialog.port = "COM2";
  dialog.units = 1;
  ASSERT_TRUE(ShowActive(dialog));
  dialog.portBox->setCurrentIndex(0);

  // Closing the window counts as Cancel, with the same result code.
  dialog.close();

  EXPECT_EQ(dialog.result(), IDCANCEL);
  EXPECT_EQ(dialog.port, "COM2");
  EXPECT_EQ(dialog.units, 1);
}

// The About page is the plain base dialog on its template.
TEST_P(SettingsDeviceTest, AboutShowsTheIconAndTheProductAndClosesWithEitherKey) {
  // Each key closes the dialog, so every pass builds a new one.
  for (int command : {IDOK, IDCANCEL}) {
    CSmartphoneDialog about(isSmartphone ? IDD_ABOUT_SMARTPHONE : IDD_ABOUT_POCKETPC);
    ASSERT_TRUE(ShowActive(about));
    QStringList texts;
    bool hasIcon = false;
    for (QLabel* label : about.findChildren<QLabel*>()) {
      texts << label->text();
      // A label without a picture returns a null pixmap; one label with a picture is enough.
      hasIcon = hasIcon || !label->pixmap().isNull();
    }
    EXPECT_TRUE(hasIcon);
    // The texts are joined with line breaks, so the name and the version match whether they share
    // a label or sit in neighbouring ones.
    EXPECT_TRUE(texts.join('\n').contains("Tovrik\nВерсия 0.1\n")) << texts.join('\n').toStdString();

    about.MenuBar()->KeyFor(command)->click();

    EXPECT_EQ(about.result(), command);
    EXPECT_FALSE(about.isVisible());
  }
}

}  // namespace
}  // namespace tovrik
