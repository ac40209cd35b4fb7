/*
 * Drives the editor of a place or a task through its controls and checks what reaches the record.
 * A test points item at a record, shows the dialog, types or picks values and ends with OK or a
 * cancel; the record changes only after an accepted OK. A refused OK gives one message, leaves the
 * dialog open and moves the focus to the field at fault. Tables of cases feed the checks of
 * ranges, speeds, units and coordinates on the desktop, where the lists can be typed into. The
 * device class, and the language where it matters, must be set before the dialog is built.
 */
#include "ui/item_edit_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest/QTest>
#include <cmath>
#include <initializer_list>

#include "domain/location.h"
#include "domain/task.h"
#include "domain/unit_conversion.h"
#include "tests/ui/modal_watcher.h"
#include "tests/ui/typing.h"
#include "tests/ui/ui_test_support.h"
#include "ui/expanded_text_editor.h"
#include "ui/soft_key_bar.h"

namespace tovrik {
namespace {

using testing_support::TypeText;
using testing_support::Device;
using testing_support::DeviceClassScope;
using testing_support::FocusIsOn;
using testing_support::MessagesShownBy;
using testing_support::ModalWatcher;
using testing_support::ShowActive;

constexpr const char* ENTER_NAME = "Введите имя";
constexpr const char* NOT_AN_INTEGER = "Введите целое число.";
constexpr const char* NOT_A_NUMBER = "Введите число.";
// These limits are in metres and, in the next constant, km/h. With other units the dialog states
// converted limits, which UNITS_CASES spells out.
constexpr const char* RANGE_LIMITS = "Введите целое число от 1 до 10000.";
constexpr const char* SPEED_LIMITS = "Введите целое число от 1 до 1000.";

// Each field is listed with its label and its unit, so that place mode cannot leave a stray
// caption behind when it hides the field.
constexpr int TASK_ONLY_CONTROLS[]{IDC_RANGE,      IDC_SPEED_LIMIT, IDC_RANGE_UNIT,
                                   IDC_SPEED_UNIT, IDC_RANGE_LABEL, IDC_SPEED_LABEL};

Task MakeTask(const char* text, int range = DEFAULT_RANGE, double speedLimit = DEFAULT_SPEED_LIMIT) {
  Task task;
  task.text = text;
  task.range = range;
  task.speedLimit = speedLimit;
  return task;
}

// A place whose position has more digits than the field shows.
Location PlaceWithManyDigits() {
  Location place;
  place.name = "Дом";
  place.latitude = -33.868812345;
  place.longitude = 151.209298765;
  return place;
}

// Each qobject_cast gives null for a control of another class, so the first match decides. A
// missing control or an unlisted class falls through to an empty string, the same result as an
// empty field.
QString TextOf(const CItemEditDlg& dialog, int id) {
  QWidget* control = dialog.GetDlgItem(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* box = qobject_cast<QComboBox*>(control)) return box->currentText();
  if (auto* text = qobject_cast<QPlainTextEdit*>(control)) return text->toPlainText();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title();
  return {};
}

// Replaces what an editable field holds by `text`, typed key by key.
void Retype(QWidget& control, const char* text) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(&control);
  // A combo box is not a QLineEdit, so the first cast gave null and its inner field is used
  // instead. That field is null for a box that only offers a pick list, and the assertion below
  // then fails.
  if (auto* box = qobject_cast<QComboBox*>(&control)) edit = box->lineEdit();
  // A fatal assertion leaves only this helper: the calling test goes on after it.
  ASSERT_NE(edit, nullptr);
  // With an empty text nothing is typed afterwards and the field stays cleared, which is how the
  // cases of an empty range, speed or position are made.
  edit->clear();
  TypeText(edit, QString::fromUtf8(text));
}

// An editor of one record shown in one device class.
class ItemEditTest : public testing::TestWithParam<Device> {
 protected:
  // The dialog keeps a pointer to the record, so callers declare the record first and it is
  // destroyed last. The check inside is EXPECT_TRUE because the fatal ASSERT macros cannot be used
  // in a function that returns a value.
  std::unique_ptr<CItemEditDlg> Open(int mode, StoredRecord& record) {
    auto dialog = std::make_unique<CItemEditDlg>(mode);
    dialog->item = &record;
    EXPECT_TRUE(ShowActive(*dialog));
    return dialog;
  }

  DeviceClassScope device_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothDevices, ItemEditTest, testing::Values(Device::Handset, Device::Desktop),
                         testing::PrintToStringParamName());

TEST_P(ItemEditTest, PlaceModeHidesTheTaskControlsAndShowsThePosition) {
  Location place;
  place.name = "Дом";
  place.latitude = 55.75;
  place.longitude = 37.6;
  auto dialog = Open(CItemEditDlg::PLACE_MODE, place);

  for (int id : TASK_ONLY_CONTROLS) EXPECT_FALSE(dialog->GetDlgItem(id)->isVisible()) << id;
  EXPECT_EQ(TextOf(*dialog, IDC_NAME), "Дом");
  // Positions show with four decimals, padded with zeros: 55.75 becomes 55.7500.
  EXPECT_EQ(TextOf(*dialog, IDC_POSITION), "55.7500°, 37.6000°");
  EXPECT_FALSE(dialog->Item<QLineEdit>(IDC_POSITION)->isReadOnly());
  EXPECT_FALSE(dialog->GetDlgItem(ID_CHOOSE_PLACES)->isVisible());
  EXPECT_EQ(TextOf(*dialog, IDC_CAPTION), "Место");
  EXPECT_EQ(TextOf(*dialog, IDC_POSITION_LABEL), isSmartphone ? "Позиция:" : "Координаты:");
}

// A position wider than its field shows from its latitude until a key is
// pressed; the first key edits at the end, as in any field given a text: Back
// deletes the last character and typing appends.
TEST_P(ItemEditTest, ALongPositionShowsItsLatitudeAndTheKeysEditItsEnd) {
  Location place = PlaceWithManyDigits();
  auto dialog = Open(CItemEditDlg::PLACE_MODE, place);
  auto* field = dialog->Item<QLineEdit>(IDC_POSITION);
  // Half the width of its own text makes the field too narrow in any font and on either device, so
  // it has to scroll.
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(field->text()) / 2);
  field->setFocus();
  // Gives the cursor's horizontal place inside the field, which tells the part of the text in
  // view: near the left edge means the start, past the middle means the end.
  auto cursorX = [&] {
    field->grab();  // a field scrolls to its cursor as it is drawn
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  };
  EXPECT_LT(cursorX(), field->width() / 4) << "the latitude is cut off";

  // The text ends in a degree sign, so Back removes that sign and no digit: "151.2093°" becomes
  // "151.2093", and the 5 typed next makes it "151.20935".
  QTest::keyClick(field, Qt::Key_Back);
  EXPECT_EQ(field->text(), "-33.8688°, 151.2093");
  EXPECT_GT(cursorX(), field->width() / 2) << "the end is not in view while it is edited";
  QTest::keyClick(field, Qt::Key_5);
  EXPECT_EQ(field->text(), "-33.8688°, 151.20935");
}

// Untouched, the field gives the place's own position, not its four decimals.
TEST_P(ItemEditTest, AnUntouchedPositionKeepsEveryDigit) {
  Location place = PlaceWithManyDigits();
  auto dialog = Open(CItemEditDlg::PLACE_MODE, place);
  EXPECT_EQ(TextOf(*dialog, IDC_POSITION), "-33.8688°, 151.2093°");

  Retype(*dialog->GetDlgItem(IDC_NAME), "работа");
  dialog->SendCommand(IDOK);

  EXPECT_EQ(dialog->result(), IDOK);
  EXPECT_EQ(place.name, "Работа");  // a typed name starts with a capital
  // Compared exactly on purpose: a position read back from the shown text would be -33.8688 and
  // lose the remaining digits.
  EXPECT_EQ(place.latitude, -33.868812345);
  EXPECT_EQ(place.longitude, 151.209298765);
}

TEST_P(ItemEditTest, TaskModeShowsTheListsAndLeavesThePositionEmpty) {
  // Both values are entries of the lists, so a handset does not add them as extra entries and the
  // full lists below can be compared on both devices.
  Task task = MakeTask("Купить хлеб", 100, 50.0);
  auto dialog = Open(CItemEditDlg::TASK_MODE, task);

  for (int id : TASK_ONLY_CONTROLS) EXPECT_TRUE(dialog->GetDlgItem(id)->isVisible()) << id;
  EXPECT_EQ(TextOf(*dialog, IDC_POSITION), "");  // no place book: no names
  EXPECT_TRUE(dialog->Item<QLineEdit>(IDC_POSITION)->isReadOnly());
  EXPECT_TRUE(dialog->GetDlgItem(ID_CHOOSE_PLACES)->isVisible());
  // Open() sets no places, so there is nothing to choose from: the button keeps its place in the
  // dialog but cannot be pressed.
  EXPECT_FALSE(dialog->GetDlgItem(ID_CHOOSE_PLACES)->isEnabled());
  EXPECT_FALSE(dialog->GetDlgItem(IDC_POSITION_HINT)->isVisible());
  EXPECT_FALSE(dialog->GetDlgItem(ID_USE_CURRENT_POSITION)->isVisible());
  EXPECT_EQ(TextOf(*dialog, IDC_POSITION_LABEL), "Места:");
  EXPECT_EQ(TextOf(*dialog, IDC_CAPTION), "Задача");
  EXPECT_EQ(TextOf(*dialog, IDC_NAME), "Купить хлеб");
  EXPECT_EQ(TextOf(*dialog, IDC_RANGE), "100");
  EXPECT_EQ(TextOf(*dialog, IDC_SPEED_LIMIT), "50");  // not "50.0"

  QStringList ranges, speeds;
  for (int i = 0; i < dialog->rangeBox->count(); ++i) ranges << dialog->rangeBox->itemText(i);
  for (int i = 0; i < dialog->speedBox->count(); ++i) speeds << dialog->speedBox->itemText(i);
  EXPECT_EQ(ranges.join(' '), "20 30 50 100 200 300 500 1000 2000 5000");
  EXPECT_EQ(speeds.join(' '), "10 20 30 50 80 100");
}

TEST_P(ItemEditTest, AnUntouchedTaskPassesAndKeepsItsValues) {
  // 7.5 is not an entry of the speed list and has a fraction, so both the shown text and the value
  // after OK prove that it was not replaced by a list entry or rounded.
  Task task = MakeTask("Лекарства", 300, 7.5);
  task.comment = "до восьми";
  auto dialog = Open(CItemEditDlg::TASK_MODE, task);
  EXPECT_EQ(TextOf(*dialog, IDC_SPEED_LIMIT), "7.5");

  // OK is sent inside MessagesShownBy, which hands back the message boxes that came up meanwhile;
  // an empty vector means that the values passed.
  std::vector<testing_support::ShownMessage> messages =
      MessagesShownBy([&] { dialog->SendCommand(IDOK); });

  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
  EXPECT_EQ(dialog->result(), IDOK);
  EXPECT_EQ(task.text, "Лекарства");
  EXPECT_EQ(task.range, 300);
  EXPECT_EQ(task.speedLimit, 7.5);
  EXPECT_EQ(task.comment, "до восьми");
}

// A handset can only pick from its lists; a stored value that is not among
// them must still show and survive OK, or the task could never be saved
// without changing it.
TEST_P(ItemEditTest, ValuesOutsideTheListsStayShownAndKept) {
  Task task = MakeTask("Посылка", 150, 65.0);
  auto dialog = Open(CItemEditDlg::TASK_MODE, task);
  EXPECT_EQ(TextOf(*dialog, IDC_RANGE), "150");
  EXPECT_EQ(TextOf(*dialog, IDC_SPEED_LIMIT), "65");

  dialog->SendCommand(IDOK);

  EXPECT_EQ(dialog->result(), IDOK);
  EXPECT_EQ(task.range, 150);
  EXPECT_EQ(task.speedLimit, 65.0);
}

TEST_P(ItemEditTest, APickedListEntryIsTaken) {
  Task task = MakeTask("Посылка");
  auto dialog = Open(CItemEditDlg::TASK_MODE, task);
  // findText() gives -1 for a text the list lacks, and that index would clear the choice, so the
  // value checked after OK also proves that the entry exists.
  dialog->rangeBox->setCurrentIndex(dialog->rangeBox->findText("2000"));
  dialog->speedBox->setCurrentIndex(dialog->speedBox->findText("80"));

  dialog->SendCommand(IDOK);

  EXPECT_EQ(dialog->result(), IDOK);
  EXPECT_EQ(task.range, 2000);
  EXPECT_EQ(task.speedLimit, 80.0);
}

TEST_P(ItemEditTest, TheFieldsUseTheFixedFontAndTheCaptionTheBoldOne) {
  Task task = MakeTask("Посылка");
  auto dialog = Open(CItemEditDlg::TASK_MODE, task);
  for (int id : {IDC_NAME, IDC_POSITION, IDC_COMMENT, IDC_RANGE, IDC_SPEED_LIMIT}) {
    EXPECT_EQ(dialog->GetDlgItem(id)->font(), dialog->normalFixedFont) << id;
  }
  EXPECT_EQ(dialog->GetDlgItem(IDC_CAPTION)->font(), dialog->boldFont);
}

TEST_P(ItemEditTest, EnterInTheCommentStartsANewLine) {
  Task task = MakeTask("Посылка");
  task.comment = "первая";
  auto dialog = Open(CItemEditDlg::TASK_MODE, task);
  auto* comment = dialog->Item<QPlainTextEdit>(IDC_COMMENT);
  comment->setFocus();
  // A text widget opens with its cursor at the start, so without this move the new line would go
  // in front of "первая".
  comment->moveCursor(QTextCursor::End);

  QTest::keyClick(comment, Qt::Key_Return);
  TypeText(comment, "вторая");

  EXPECT_TRUE(dialog->isVisible());
  // The result is still 0 because neither OK nor cancel has ended the dialog; had Return been
  // taken as OK, as it is in the name field, it would be IDOK.
  EXPECT_EQ(dialog->result(), 0);
  dialog->SendCommand(IDOK);
  EXPECT_EQ(task.comment, "первая\nвторая");
}

TEST_P(ItemEditTest, EnterInTheNameIsOk) {
  Task task = MakeTask("Посылка");
  auto dialog = Open(CItemEditDlg::TASK_MODE, task);
  QWidget* name = dialog->GetDlgItem(IDC_NAME);
  name->setFocus();

  QTest::keyClick(name, Qt::Key_Return);

  EXPECT_EQ(dialog->result(), IDOK);
}

TEST_P(ItemEditTest, CancelTakesNothing) {
  Task task = MakeTask("Посылка", 200, 30.0);
  task.comment = "утром";
  auto dialog = Open(CItemEditDlg::TASK_MODE, task);
  Retype(*dialog->GetDlgItem(IDC_NAME), "другое");
  dialog->Item<QPlainTextEdit>(IDC_COMMENT)->setPlainText("вечером");
  // The first entry is 20 while the task holds 200, so a choice written straight into the record
  // would show below.
  dialog->rangeBox->setCurrentIndex(0);

  // The soft key itself is clicked, which also covers its connection to the cancel command.
  dialog->MenuBar()->KeyFor(IDCANCEL)->click();

  EXPECT_EQ(dialog->result(), IDCANCEL);
  EXPECT_EQ(task.text, "Посылка");
  EXPECT_EQ(task.range, 200);
  EXPECT_EQ(task.speedLimit, 30.0);
  EXPECT_EQ(task.comment, "утром");
}

TEST_P(ItemEditTest, TheCloseButtonIsCancel) {
  Location place;
  place.name = "Дом";
  auto dialog = Open(CItemEditDlg::PLACE_MODE, place);
  Retype(*dialog->GetDlgItem(IDC_NAME), "другое");

  dialog->close();

  EXPECT_EQ(dialog->result(), IDCANCEL);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(place.name, "Дом");
}

// ---- validation: typed on the desktop, whose lists take any text ----

struct ValidationCase {
  const char* label;
  const char* name;
  const char* range;
  const char* speed;
  // This also chooses the half of the test that runs: nullptr compares the record with the taken
  // values, and a text compares the one message and the focus.
  const char* message;  // nullptr: accepted
  int focus;            // the control that gets the focus after the message
  // Read only for accepted rows; refused rows hold 0 in both taken values.
  int takenRange;       // after OK
  double takenSpeed;
};

std::ostream& operator<<(std::ostream& out, const ValidationCase& c) { return out << c.label; }

// The rows fix three rules. The order of checks is name, range, speed, and the first fault is the
// only one told. A range is read as the whole number at its start: "150 m" gives 150 and "250.9"
// gives 250. Limits are met at both ends, so 1 and 10000 pass while 0 and 10001 do not; for speeds
// 1000.5 still passes and 1001 does not, and 1 passes and 0.5 does not.
const ValidationCase VALIDATION_CASES[]{
    {"OneBlankNamePasses", " ", "100", "50", nullptr, 0, 100, 50},
    {"EmptyNameIsRefused", "", "100", "50", ENTER_NAME, IDC_NAME, 0, 0},
    {"EmptyNameIsToldBeforeABadRange", "", "abc", "", ENTER_NAME, IDC_NAME, 0, 0},
    {"Range10000Passes", "Дом", "10000", "50", nullptr, 0, 10000, 50},
    {"Range1Passes", "Дом", "1", "50", nullptr, 0, 1, 50},
    {"Range10001IsRefused", "Дом", "10001", "50", RANGE_LIMITS, IDC_RANGE, 0, 0},
    {"Range0IsRefused", "Дом", "0", "50", RANGE_LIMITS, IDC_RANGE, 0, 0},
    {"NegativeRangeIsRefused", "Дом", "-20", "50", RANGE_LIMITS, IDC_RANGE, 0, 0},
    {"RangeOfLettersIsRefused", "Дом", "abc", "50", NOT_AN_INTEGER, IDC_RANGE, 0, 0},
    {"RangeOfCyrillicLettersIsRefused", "Дом", "сто", "50", NOT_AN_INTEGER, IDC_RANGE, 0, 0},
    {"EmptyRangeIsRefused", "Дом", "", "50", NOT_AN_INTEGER, IDC_RANGE, 0, 0},
    {"RangeFollowedByAUnitIsTheNumber", "Дом", "150 m", "50", nullptr, 0, 150, 50},
    {"RangeAfterBlanksIsTheNumber", "Дом", "  300", "50", nullptr, 0, 300, 50},
    {"RangeWithAFractionIsItsWholePart", "Дом", "250.9", "50", nullptr, 0, 250, 50},
    {"TypedRangeOutsideTheListPasses", "Дом", "150", "50", nullptr, 0, 150, 50},
    {"Speed1000AndAHalfPasses", "Дом", "100", "1000.5", nullptr, 0, 100, 1000.5},
    {"Speed1Passes", "Дом", "100", "1", nullptr, 0, 100, 1},
    {"SpeedOfAHalfIsRefused", "Дом", "100", "0.5", SPEED_LIMITS, IDC_SPEED_LIMIT, 0, 0},
    {"Speed1001IsRefused", "Дом", "100", "1001", SPEED_LIMITS, IDC_SPEED_LIMIT, 0, 0},
    {"NegativeSpeedIsRefused", "Дом", "100", "-5", SPEED_LIMITS, IDC_SPEED_LIMIT, 0, 0},
    {"SpeedOfLettersIsRefused", "Дом", "100", "fast", NOT_A_NUMBER, IDC_SPEED_LIMIT, 0, 0},
    {"EmptySpeedIsRefused", "Дом", "100", "", NOT_A_NUMBER, IDC_SPEED_LIMIT, 0, 0},
    {"SpeedFollowedByAUnitIsTheNumber", "Дом", "100", "80 km/h", nullptr, 0, 100, 80},
    {"BadRangeIsToldBeforeABadSpeed", "Дом", "", "", NOT_AN_INTEGER, IDC_RANGE, 0, 0},
};

class ItemEditValidationTest : public testing::TestWithParam<ValidationCase> {
 protected:
  DeviceClassScope device_{Device::Desktop};
};

INSTANTIATE_TEST_SUITE_P(Cases, ItemEditValidationTest, testing::ValuesIn(VALIDATION_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(ItemEditValidationTest, OkChecksTheFieldsInOrder) {
  const ValidationCase& c = GetParam();
  // No accepted row expects 20 or 10.0, so a value that OK failed to take over cannot pass by
  // chance.
  Task task = MakeTask("Старое", 20, 10.0);
  CItemEditDlg dialog(CItemEditDlg::TASK_MODE);
  dialog.item = &task;
  ASSERT_TRUE(ShowActive(dialog));
  dialog.Item<QLineEdit>(IDC_NAME)->setText(QString::fromUtf8(c.name));
  Retype(*dialog.rangeBox, c.range);
  Retype(*dialog.speedBox, c.speed);
  // The focus is moved away from the checked fields first; otherwise the name, range or speed
  // might have it already and the focus check after a refusal would prove nothing.
  dialog.GetDlgItem(IDC_COMMENT)->setFocus();

  std::vector<testing_support::ShownMessage> messages =
      MessagesShownBy([&] { dialog.SendCommand(IDOK); });

  if (c.message == nullptr) {
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(task.text, c.name);
    EXPECT_EQ(task.range, c.takenRange);
    EXPECT_EQ(task.speedLimit, c.takenSpeed);
    return;
  }
  // Exactly one message is expected even where several fields are bad, as in the row with an empty
  // name, the range "abc" and no speed.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.toStdString(), c.message);
  EXPECT_EQ(messages[0].caption, "Tovrik");
  EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_TRUE(FocusIsOn(dialog, c.focus));
}

// ---- other units: shown and typed in them, kept in metres and km/h ----

struct UnitsCase {
  const char* label;
  UnitSystem units;
  const char* range;
  const char* speed;
  // A refusal states the limits in the shown units, rounded to whole numbers: 1 to 10000 metres is
  // 3.28 to 32808.4 feet, told as 3 to 32808, and 1000 km/h is 621.4 mph or 539.96 knots, told as
  // 621 and 540.
  const char* message;  // nullptr: accepted
  // Always in metres, and the speed after it in km/h, whatever units the row types in. Refused
  // rows hold 0 and are not compared.
  int takenRange;
  double takenSpeed;
};

std::ostream& operator<<(std::ostream& out, const UnitsCase& c) { return out << c.label; }

// Feet are rounded to the nearest whole metre when kept: 328 feet are 99.97 m and become 100, 3
// feet are 0.91 m and become 1, and 32808 feet are 9999.88 m and become 10000. Speeds keep their
// fraction, so 31 mph stays 31 * KMH_PER_MPH. Knots change only the speed; their ranges remain in
// metres.
const UnitsCase UNITS_CASES[]{
    {"FeetAreKeptAsMetres", UnitSystem::Miles, "328", "31", nullptr, 100, 31 * KMH_PER_MPH},
    {"ThreeFeetIsTheLeast", UnitSystem::Miles, "3", "1", nullptr, 1, KMH_PER_MPH},
    {"TheMostFeetAre10000Metres", UnitSystem::Miles, "32808", "621", nullptr, 10000,
     621 * KMH_PER_MPH},
    {"TwoFeetAreRefused", UnitSystem::Miles, "2", "30", "Введите целое число от 3 до 32808.", 0, 0},
    {"TooManyFeetAreRefused", UnitSystem::Miles, "32809", "30",
     "Введите целое число от 3 до 32808.", 0, 0},
    {"Over1000KmhInMphIsRefused", UnitSystem::Miles, "328", "622",
     "Введите целое число от 1 до 621.", 0, 0},
    {"KnotsKeepRangesInMetres", UnitSystem::Knots, "100", "27", nullptr, 100, 27 * KMH_PER_KNOT},
    {"Over1000KmhInKnotsIsRefused", UnitSystem::Knots, "100", "541",
     "Введите целое число от 1 до 540.", 0, 0},
};

class ItemEditUnitsTest : public testing::TestWithParam<UnitsCase> {
 protected:
  DeviceClassScope device_{Device::Desktop};
};

INSTANTIATE_TEST_SUITE_P(Cases, ItemEditUnitsTest, testing::ValuesIn(UNITS_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(ItemEditUnitsTest, TypedValuesAreCheckedInTheShownUnitsAndKeptInMetresAndKmh) {
  const UnitsCase& c = GetParam();
  Task task = MakeTask("Старое", 20, 10.0);
  CItemEditDlg dialog(CItemEditDlg::TASK_MODE);
  dialog.item = &task;
  // Set before the dialog is shown, because its lists, unit labels and first values are written in
  // these units.
  dialog.units = c.units;
  ASSERT_TRUE(ShowActive(dialog));
  Retype(*dialog.rangeBox, c.range);
  Retype(*dialog.speedBox, c.speed);

  std::vector<testing_support::ShownMessage> messages =
      MessagesShownBy([&] { dialog.SendCommand(IDOK); });

  if (c.message == nullptr) {
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(task.range, c.takenRange);
    // The speed is the product of two doubles, so a few units in the last place are allowed; the
    // range is a whole number and is compared exactly.
    EXPECT_DOUBLE_EQ(task.speedLimit, c.takenSpeed);
    return;
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.toStdString(), c.message);
}

// Conversion loses precision, so an untouched field must give back the stored value and not the
// shown one. For 50 km/h the field shows 31 mph, which converted back is about 49.89 km/h.
TEST(ItemEditUnitsShown, ATaskShowsInTheChosenUnitsAndAnUntouchedOneKeepsItsValues) {
  struct Case {
    UnitSystem units;
    const char* range;
    const char* speed;
    const char* rangeUnit;
    const char* speedUnit;
    const char* ranges;
    const char* speeds;
  };
  // The shown values are the stored 100 m and 50 km/h, converted and rounded: 328.08 feet show as
  // 328, 31.07 mph as 31 and 26.998 knots as 27. The lists are not conversions of the metric ones:
  // each unit has round entries of its own, such as 50 and 100 feet.
  const Case cases[]{
      {UnitSystem::Meters, "100", "50", "метров", "км/ч", "20 30 50 100 200 300 500 1000 2000 5000",
       "10 20 30 50 80 100"},
      {UnitSystem::Miles, "328", "31", "футов", "миль/ч",
       "50 100 200 300 500 1000 2000 5000 10000 20000", "5 10 20 30 50 60"},
      {UnitSystem::Knots, "100", "27", "метров", "узлов", "20 30 50 100 200 300 500 1000 2000 5000",
       "5 10 15 20 30 50"},
  };
  for (Device device : {Device::Handset, Device::Desktop}) {
    DeviceClassScope scope(device);
    for (const Case& c : cases) {
      // Six combinations run inside one test, so the trace names the device and the units of the
      // one that failed.
      SCOPED_TRACE(testing::Message() << device << " " << static_cast<int>(c.units));
      Task task = MakeTask("Посылка", 100, 50.0);
      CItemEditDlg dialog(CItemEditDlg::TASK_MODE);
      dialog.item = &task;
      dialog.units = c.units;
      ASSERT_TRUE(ShowActive(dialog));
      EXPECT_EQ(TextOf(dialog, IDC_RANGE), c.range);
      EXPECT_EQ(TextOf(dialog, IDC_SPEED_LIMIT), c.speed);
      EXPECT_EQ(TextOf(dialog, IDC_RANGE_UNIT), c.rangeUnit);
      EXPECT_EQ(TextOf(dialog, IDC_SPEED_UNIT), c.speedUnit);
      QStringList ranges, speeds;
      for (int i = 0; i < dialog.rangeBox->count(); ++i) ranges << dialog.rangeBox->itemText(i);
      for (int i = 0; i < dialog.speedBox->count(); ++i) speeds << dialog.speedBox->itemText(i);
      if (device == Device::Desktop) {  // a handset's pick list gains the stored value
        EXPECT_EQ(ranges.join(' '), c.ranges);
        EXPECT_EQ(speeds.join(' '), c.speeds);
      }

      dialog.SendCommand(IDOK);
      EXPECT_EQ(dialog.result(), IDOK);
      EXPECT_EQ(task.range, 100);
      EXPECT_EQ(task.speedLimit, 50.0) << "31 mph is not 50 km/h, but it was not touched";
    }
  }
}

TEST(ItemEditUnitsShown, MessagesSpeakTheInstalledLanguage) {
  // Installed before the dialog exists, so that its unit labels as well as its later message come
  // out in English.
  testing_support::LanguageScope english(Language::English);
  DeviceClassScope device(Device::Desktop);
  Task task = MakeTask("Parcel");
  CItemEditDlg dialog(CItemEditDlg::TASK_MODE);
  dialog.item = &task;
  dialog.units = UnitSystem::Miles;
  ASSERT_TRUE(ShowActive(dialog));
  EXPECT_EQ(TextOf(dialog, IDC_RANGE_UNIT), "feet");
  EXPECT_EQ(TextOf(dialog, IDC_SPEED_UNIT), "mph");
  // One foot is below the least range of 3 feet, which makes OK refuse and show the message under
  // test.
  Retype(*dialog.rangeBox, "1");

  std::vector<testing_support::ShownMessage> messages =
      MessagesShownBy([&] { dialog.SendCommand(IDOK); });

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Please enter an integer between 3 and 32808.");
}

// ---- typed positions: every form the coordinate reader takes, on the desktop ----

struct PositionCase {
  const char* label;
  const char* typed;
  double latitude;   // after OK; NAN: refused
  double longitude;
  // The test branches on this and not on the NAN coordinates, since NAN compares unequal even to
  // itself.
  const char* message;  // the refusal, nullptr when accepted
};

std::ostream& operator<<(std::ostream& out, const PositionCase& c) { return out << c.label; }

// Minutes count as sixtieths of a degree and seconds as 3600ths: 55°45.35' and 55°45'21" are both
// 55.755833, as 0.35 of a minute is 21 seconds. "0, 0" is a valid position when typed, while an
// emptied field is refused. The editor's own form, with degree signs, must be readable too,
// because that is what a user edits.
const PositionCase POSITION_CASES[]{
    {"DecimalDegrees", "55.7558, 37.6173", 55.7558, 37.6173, nullptr},
    {"HemisphereLetters", "55.7558 N 37.6173 E", 55.7558, 37.6173, nullptr},
    {"SouthernAndEastern", "-33.8568, 151.2153", -33.8568, 151.2153, nullptr},
    {"DegreesAndMinutes", "55°45.35'N 37°37.04'E", 55.0 + 45.35 / 60, 37.0 + 37.04 / 60, nullptr},
    {"DegreesMinutesSeconds", "55°45'21\"N 37°37'02\"E", 55.0 + 45.0 / 60 + 21.0 / 3600,
     37.0 + 37.0 / 60 + 2.0 / 3600, nullptr},
    {"GeoLink", "geo:55.7558,37.6173", 55.7558, 37.6173, nullptr},
    {"TheEditorsOwnForm", "-33.8688°, 151.2093°", -33.8688, 151.2093, nullptr},
    {"ZeroWhenTyped", "0, 0", 0.0, 0.0, nullptr},
    {"LatitudeBeyond90", "91, 37", NAN, NAN, "Широта «91» вне пределов от -90 до 90"},
    {"TrailingJunk", "55.7558, 37.6173 x", NAN, NAN, "Лишний текст после координат: «x»"},
    {"Emptied", "", NAN, NAN, "Введите координаты"},
};

class ItemEditPositionTest : public testing::TestWithParam<PositionCase> {
 protected:
  DeviceClassScope device_{Device::Desktop};
};

INSTANTIATE_TEST_SUITE_P(Cases, ItemEditPositionTest, testing::ValuesIn(POSITION_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(ItemEditPositionTest, ATypedPositionIsTakenOrRefusedWithItsReason) {
  const PositionCase& c = GetParam();
  Location place;
  place.name = "Дом";
  // No row expects 10 or 20, so these values remain only if nothing was taken, which the refused
  // rows check at the end.
  place.latitude = 10.0;
  place.longitude = 20.0;
  CItemEditDlg dialog(CItemEditDlg::PLACE_MODE);
  dialog.item = &place;
  ASSERT_TRUE(ShowActive(dialog));
  Retype(*dialog.GetDlgItem(IDC_POSITION), c.typed);
  // Leaves the position field, so that finding the focus there after a refusal shows that the
  // dialog put it back.
  dialog.GetDlgItem(IDC_NAME)->setFocus();

  std::vector<testing_support::ShownMessage> messages = MessagesShownBy([&] { dialog.SendCommand(IDOK); });

  if (c.message == nullptr) {
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(dialog.result(), IDOK);
    // Sums of minutes and seconds can differ in the last bits by the order of the arithmetic, so a
    // tiny tolerance replaces exact equality.
    EXPECT_NEAR(place.latitude, c.latitude, 1e-9);
    EXPECT_NEAR(place.longitude, c.longitude, 1e-9);
    return;
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.toStdString(), c.message);
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_TRUE(FocusIsOn(dialog, IDC_POSITION));
  EXPECT_EQ(place.latitude, 10.0);
}

// ---- the handset's full-screen comment ----

class CommentExpansionTest : public testing::Test {
 protected:
  // Opens the full-screen editor from the editor's up-down control and lets
  // `edit` work in it.
  void ExpandComment(const std::function<void(ExpandedTextEditor&)>& edit) {
    auto* expand = dialog_.Item<QToolButton>(IDC_COMMENT_EXPAND);
    ASSERT_NE(expand, nullptr);
    // The watcher has to exist before the click: the full-screen editor is modal, so click()
    // returns only after it has closed, and the callback is what works in it and closes it
    // meanwhile.
    ModalWatcher watcher([&](QWidget& window) {
      auto* editor = qobject_cast<ExpandedTextEditor*>(&window);
      ASSERT_NE(editor, nullptr);
      edit(*editor);
    });
    expand->click();
    // Proves that the callback did run: if no editor opened, the checks inside `edit` would be
    // skipped without a failure.
    EXPECT_EQ(watcher.Windows().size(), 1u);
  }

  static void Type(ExpandedTextEditor& editor, const char* text) {
    auto* edit = editor.findChild<QPlainTextEdit*>();
    edit->setFocus();
    TypeText(edit, QString::fromUtf8(text));
  }
  static void Press(ExpandedTextEditor& editor, int command) {
    editor.findChild<SoftKeyBar*>()->KeyFor(command)->click();
  }

  // The order of these members matters: the device class is set before the dialog is built, and
  // the task is destroyed after the dialog that points to it.
  DeviceClassScope device_{Device::Handset};
  Task task_ = MakeTask("Посылка");
  CItemEditDlg dialog_{CItemEditDlg::TASK_MODE};
};

TEST_F(CommentExpansionTest, OkTakesTheTextEditedFullScreen) {
  task_.comment = "у подъезда";
  dialog_.item = &task_;
  ASSERT_TRUE(ShowActive(dialog_));

  ExpandComment([](ExpandedTextEditor& editor) {
    EXPECT_TRUE(editor.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(editor.Text(), "у подъезда");
    // Type() only sets the focus and does not move the cursor, so the expected text also requires
    // the editor to open with its cursor at the end.
    Type(editor, ", второй этаж");
    Press(editor, IDOK);
  });

  EXPECT_EQ(TextOf(dialog_, IDC_COMMENT), "у подъезда, второй этаж");
  EXPECT_TRUE(dialog_.isVisible());
}

TEST_F(CommentExpansionTest, CancelKeepsTheComment) {
  task_.comment = "у подъезда";
  dialog_.item = &task_;
  ASSERT_TRUE(ShowActive(dialog_));

  // The text is changed before the cancel, so an editor that wrote each key through to the
  // dialog's field would be caught.
  ExpandComment([](ExpandedTextEditor& editor) {
    Type(editor, " и ещё");
    Press(editor, IDCANCEL);
  });

  EXPECT_EQ(TextOf(dialog_, IDC_COMMENT), "у подъезда");
}

// On a handset the back key is the key that corrects typing, in the
// full-screen comment as in every field: it must not throw the text away.
TEST_F(CommentExpansionTest, TheBackKeyDeletesACharacterAndCancelsOnlyWhenEmpty) {
  task_.comment = "ab";
  dialog_.item = &task_;
  ASSERT_TRUE(ShowActive(dialog_));

  ExpandComment([](ExpandedTextEditor& editor) {
    auto* edit = editor.findChild<QPlainTextEdit*>();
    edit->setFocus();
    // Each key deletes one character: Back turns "ab" into "a" and Escape empties it. Escape would
    // close an ordinary QDialog, so the editor must still be visible after both.
    for (Qt::Key key : {Qt::Key_Back, Qt::Key_Escape}) {
      QTest::keyClick(edit, key);
      EXPECT_TRUE(editor.isVisible());
    }
    EXPECT_EQ(editor.Text(), "");
    // With nothing left to delete, the same key now cancels, and the comment in the dialog behind
    // is still "ab".
    QTest::keyClick(edit, Qt::Key_Back);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Rejected);
  });

  EXPECT_EQ(TextOf(dialog_, IDC_COMMENT), "ab");
}

TEST(ItemEditDesktopTest, TheDesktopHasNoFullScreenComment) {
  CItemEditDlg dialog(CItemEditDlg::TASK_MODE);
  // The lookup needs only the created controls, so the dialog is neither shown nor given a record.
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.GetDlgItem(IDC_COMMENT_EXPAND), nullptr);
}

}  // namespace
}  // namespace tovrik

namespace tovrik {
namespace {

// ---- typed numbers stay as typed ----

struct TypedNumberCase {
  const char* label;
  int box;  // IDC_RANGE or IDC_SPEED_LIMIT
  const char* typed;
  // What the box holds once it has lost the focus, and the number that OK must then store.
  const char* shown;  // after Tab
};

std::ostream& operator<<(std::ostream& out, const TypedNumberCase& c) { return out << c.label; }

// Each a beginning of a longer entry of its list.
const TypedNumberCase TYPED_NUMBER_CASES[]{
    {"Range10StaysTen", IDC_RANGE, "10", "10"},
    {"Range1StaysOne", IDC_RANGE, "1", "1"},
    {"Range50StaysFifty", IDC_RANGE, "5", "5"},
    {"Speed5StaysFive", IDC_SPEED_LIMIT, "5", "5"},
    {"Speed8StaysEight", IDC_SPEED_LIMIT, "8", "8"},
    {"Speed10StaysTen", IDC_SPEED_LIMIT, "10", "10"},
};

class TypedNumberTest : public testing::TestWithParam<TypedNumberCase> {
 protected:
  DeviceClassScope device_{Device::Desktop};
};

INSTANTIATE_TEST_SUITE_P(Cases, TypedNumberTest, testing::ValuesIn(TYPED_NUMBER_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(TypedNumberTest, TheListsNeverCompleteWhatIsTyped) {
  const TypedNumberCase& c = GetParam();
  // The task starts from 100 and 50, longer entries that begin with typed texts such as "10" and
  // "5", so both a completed and an ignored entry would differ from the expected number.
  Task task = MakeTask("Хлеб", 100, 50);
  CItemEditDlg dialog(CItemEditDlg::TASK_MODE);
  dialog.item = &task;
  ASSERT_TRUE(ShowActive(dialog));
  auto* box = dialog.Item<QComboBox>(c.box);
  box->setFocus();
  // The whole text is selected so that the first key replaces it; otherwise the digits would be
  // added to the stored number.
  box->lineEdit()->selectAll();
  // An editable QComboBox completes typing inline by default, which would turn "10" into "100".
  // The keys are sent one by one because setting the text in one step would not bring the
  // completion into play.
  QTest::keyClicks(box->lineEdit(), c.typed);
  // Tab makes the box lose the focus, the moment at which a proposed completion could still be
  // taken over as its text.
  QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
  EXPECT_FALSE(box->hasFocus());
  EXPECT_EQ(box->currentText().toStdString(), c.shown);

  std::vector<testing_support::ShownMessage> messages =
      MessagesShownBy([&] { dialog.SendCommand(IDOK); });
  EXPECT_TRUE(messages.empty());
  // The range is an int and the speed a double, so the conditional yields a double, which compares
  // exactly with these small whole numbers.
  EXPECT_EQ(c.box == IDC_RANGE ? task.range : task.speedLimit, std::stoi(c.shown));
}

}  // namespace
}  // namespace tovrik
