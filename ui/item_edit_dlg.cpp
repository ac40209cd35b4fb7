#include "ui/item_edit_dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <initializer_list>

#include "domain/coordinate_parser.h"
#include "domain/coordinate_text.h"
#include "domain/display_units.h"
#include "domain/location.h"
#include "domain/task.h"
#include "domain/unit_conversion.h"
#include "res/position_problem_text.h"
#include "res/string_table.h"
#include "ui/device_class.h"
#include "ui/expanded_text_editor.h"
#include "ui/message_box.h"
#include "ui/number_input.h"
#include "ui/place_book.h"
#include "ui/position_edit.h"
#include "ui/select_dlg.h"

namespace tovrik {
namespace {

// What each unit system offers in the lists; anything in range can be typed.
struct UnitChoices {
  std::initializer_list<const char*> ranges;
  std::initializer_list<const char*> speedLimits;
  int rangeUnitString;  // 0: the template's own label
  int speedUnitString;
};
const UnitChoices METRE_CHOICES{
    {"20", "30", "50", "100", "200", "300", "500", "1000", "2000", "5000"},
    {"10", "20", "30", "50", "80", "100"},
    0,
    0};
const UnitChoices MILE_CHOICES{
    {"50", "100", "200", "300", "500", "1000", "2000", "5000", "10000", "20000"},
    {"5", "10", "20", "30", "50", "60"},
    IDS_FEET,
    IDS_MPH};
const UnitChoices KNOT_CHOICES{METRE_CHOICES.ranges, {"5", "10", "15", "20", "30", "50"}, 0,
                               IDS_KNOTS_UNIT};

const UnitChoices& ChoicesFor(UnitSystem units) {
  switch (units) {
    case UnitSystem::Miles: return MILE_CHOICES;
    case UnitSystem::Knots: return KNOT_CHOICES;
    case UnitSystem::Meters: break;
  }
  return METRE_CHOICES;
}

constexpr const char* ENTER_INTEGER = QT_TRANSLATE_NOOP("Tovrik", "Please enter an integer.");
constexpr const char* ENTER_NUMBER = QT_TRANSLATE_NOOP("Tovrik", "Please enter a number.");
constexpr const char* ENTER_BETWEEN =
    QT_TRANSLATE_NOOP("Tovrik", "Please enter an integer between %1 and %2.");
constexpr int TASK_ONLY_CONTROLS[]{IDC_RANGE,      IDC_SPEED_LIMIT, IDC_RANGE_UNIT,
                                   IDC_SPEED_UNIT, IDC_RANGE_LABEL, IDC_SPEED_LABEL};

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

// Room between a field and the button beside it, in dialog units.
constexpr int BUTTON_GAP_DU = 1;

// In km/h "%.15g": 50.0 shows as 50. Other units show whole ones: a speed
// limit of 31.0686 mph would tell nothing 31 does not.
QString SpeedText(double kmh, UnitSystem units) {
  if (units == UnitSystem::Meters) return QString::number(kmh, 'g', 15);
  return QString::number(std::lround(SpeedToShown(kmh, units)));
}

int ShownSpeedLimit(int kmh, UnitSystem units) {
  return static_cast<int>(std::lround(SpeedToShown(kmh, units)));
}

QString BetweenMessage(int low, int high) {
  return Translated(ENTER_BETWEEN).arg(low).arg(high);
}

// Shows `value` in a combo box. A pick-only list cannot show a value it lacks,
// so such a value joins the list in numeric order.
void ShowValue(QComboBox& box, const QString& value) {
  if (box.isEditable()) {
    box.setEditText(value);
    return;
  }
  int index = box.findText(value);
  if (index < 0) {
    index = 0;
    while (index < box.count() && box.itemText(index).toDouble() < value.toDouble()) ++index;
    box.insertItem(index, value);
  }
  box.setCurrentIndex(index);
}

}  // namespace

CItemEditDlg::CItemEditDlg(int mode, QWidget* parent)
    : CSmartphoneDialog(isSmartphone ? IDD_ITEM_EDIT_SMARTPHONE : IDD_ITEM_EDIT_POCKETPC, parent),
      mode(mode) {}

Location* CItemEditDlg::EditedPlace() const {
  return mode == PLACE_MODE ? dynamic_cast<Location*>(item) : nullptr;
}

Task* CItemEditDlg::EditedTask() const {
  return mode == TASK_MODE ? dynamic_cast<Task*>(item) : nullptr;
}

// A position is no name: "geo:" and "n 55" stay as typed.
QWidget* CItemEditDlg::CreateControl(const ControlTemplate& control, QWidget* parent) {
  if (control.id != IDC_POSITION) return CSmartphoneDialog::CreateControl(control, parent);
  auto* position = new CPositionEdit(parent);
  position->setFocusPolicy(Qt::StrongFocus);
  return position;
}

bool CItemEditDlg::OnInitDialog() {
  CSmartphoneDialog::OnInitDialog();
  rangeBox = Item<QComboBox>(IDC_RANGE);
  speedBox = Item<QComboBox>(IDC_SPEED_LIMIT);
  if (mode == PLACE_MODE) {
    for (int id : TASK_ONLY_CONTROLS) GetDlgItem(id)->hide();
  }
  for (int id : {IDC_NAME, IDC_POSITION, IDC_COMMENT}) GetDlgItem(id)->setFont(normalFixedFont);
  auto* caption = Item<QWidget>(IDC_CAPTION);
  QString captionText = Text(mode == PLACE_MODE ? IDS_PLACE : IDS_TASK);
  if (auto* label = qobject_cast<QLabel*>(caption)) label->setText(captionText);
  if (auto* frame = qobject_cast<QGroupBox*>(caption)) frame->setTitle(captionText);
  caption->setFont(boldFont);
  if (mode == TASK_MODE) {
    Item<QLabel>(IDC_POSITION_LABEL)->setText(Text(IDS_PLACES));
    rangeBox->setFont(normalFixedFont);
    speedBox->setFont(normalFixedFont);
    ShowUnits();
    FillLists();
  }
  InitPositionControls();
  PlaceValues();
  if (auto* expand = Item<QToolButton>(IDC_COMMENT_EXPAND)) {
    connect(expand, &QToolButton::clicked, this, [this] { EditCommentFullScreen(); });
  }
  return true;
}

void CItemEditDlg::ShowUnits() {
  const UnitChoices& choices = ChoicesFor(units);
  if (choices.rangeUnitString != 0) {
    Item<QLabel>(IDC_RANGE_UNIT)->setText(Text(choices.rangeUnitString));
  }
  if (choices.speedUnitString != 0) {
    Item<QLabel>(IDC_SPEED_UNIT)->setText(Text(choices.speedUnitString));
  }
}

void CItemEditDlg::FillLists() {
  const UnitChoices& choices = ChoicesFor(units);
  for (const char* range : choices.ranges) rangeBox->addItem(range);
  for (const char* speed : choices.speedLimits) speedBox->addItem(speed);
  // An editable list starts with its field empty, not with its first entry.
  for (QComboBox* box : {rangeBox, speedBox}) box->setCurrentIndex(-1);
}

// The lists are filled first: a value placed in an empty pick-only list would
// be lost, and every task would then fail its checks until re-chosen.
void CItemEditDlg::PlaceValues() {
  if (item == nullptr) return;
  Item<QLineEdit>(IDC_NAME)->setText(FromUtf8(item->DisplayName()));
  Item<QPlainTextEdit>(IDC_COMMENT)->setPlainText(FromUtf8(item->comment));
  if (Location* place = EditedPlace()) {
    if (followsFix) {
      ShowPosition(places != nullptr ? places->CurrentPosition() : std::nullopt);
    } else {
      ShowPosition(GeoPosition{place->latitude, place->longitude});
    }
  } else if (Task* task = EditedTask()) {
    if (places != nullptr) ShowPlaceNames(task->locationKeys);
    ShowValue(*rangeBox, QString::number(RangeToShown(task->range, units)));
    shownSpeed_ = SpeedText(task->speedLimit, units);
    ShowValue(*speedBox, shownSpeed_);
  }
}

// A place's position can be typed; a hint stands in for it until a fix comes,
// and then the button that takes the current position. A task's places are
// only chosen, with the button that takes the end of their field.
void CItemEditDlg::InitPositionControls() {
  auto* position = Item<QLineEdit>(IDC_POSITION);
  if (mode == TASK_MODE) {
    position->setReadOnly(true);
    auto* choose = Item<QPushButton>(ID_CHOOSE_PLACES);
    choose->show();
    choose->setEnabled(places != nullptr);
    choose->setToolTip(Text(IDS_CHOOSE_PLACES));
    choose->setAccessibleName(choose->toolTip());
    QRect field = position->geometry();
    field.setRight(choose->geometry().left() - Metrics().ToPixels(BUTTON_GAP_DU, 0).width() - 1);
    position->setGeometry(field);
    OnCommand(ID_CHOOSE_PLACES, [this] { ChoosePlaces(); });
    return;
  }
  Item<QLabel>(IDC_POSITION_HINT)->setText(Text(IDS_NO_POSITION_YET));
  OnCommand(ID_USE_CURRENT_POSITION, [this] { UseCurrentPosition(); });
  if (places != nullptr) {
    connect(places, &PlaceBook::FixArrived, this, [this](GeoPosition fix) { OnFixArrived(fix); });
  }
  ShowPositionHelp();
}

void CItemEditDlg::ShowPositionHelp() {
  bool known = places != nullptr && places->CurrentPosition().has_value();
  bool waiting = followsFix && !known;
  GetDlgItem(IDC_POSITION_HINT)->setVisible(waiting);
  QWidget* useFix = GetDlgItem(ID_USE_CURRENT_POSITION);
  useFix->setVisible(!waiting);
  useFix->setEnabled(known);
}

void CItemEditDlg::ShowPosition(std::optional<GeoPosition> position) {
  shownPosition_ = position;
  shownText_ = position ? FromUtf8(FormatPlacePosition(position->latitude, position->longitude)) : QString();
  Item<CPositionEdit>(IDC_POSITION)->ShowFromStart(shownText_);
}

// A fix fills the field of a new place as long as nothing was typed into it.
void CItemEditDlg::OnFixArrived(GeoPosition fix) {
  ShowPositionHelp();
  if (followsFix && Item<QLineEdit>(IDC_POSITION)->text() == shownText_) ShowPosition(fix);
}

void CItemEditDlg::UseCurrentPosition() {
  if (places == nullptr || !places->CurrentPosition()) return;
  ShowPosition(places->CurrentPosition());
  GetDlgItem(IDC_POSITION)->setFocus();
}

// The picker starts with the places chosen so far ticked; its OK replaces them.
void CItemEditDlg::ChoosePlaces() {
  Task* task = EditedTask();
  if (places == nullptr || task == nullptr) return;
  const KeySet& chosen = chosenKeys_ ? *chosenKeys_ : task->locationKeys;
  CSelectDlg picker(this);
  picker.places = places;
  picker.entries = places->Entries();
  for (ListEntry& entry : picker.entries) {
    if (chosen.Contains(entry.key)) entry.state = ListEntry::SELECTED;
  }
  if (picker.DoModal() != IDOK) return;
  chosenKeys_ = picker.TickedKeys();
  ShowPlaceNames(*chosenKeys_);
}

// From the first name on, however many there are.
void CItemEditDlg::ShowPlaceNames(const KeySet& keys) {
  Item<CPositionEdit>(IDC_POSITION)->ShowFromStart(places->NamesOf(keys));
}

void CItemEditDlg::OnOK() {
  auto* name = Item<QLineEdit>(IDC_NAME);
  if (name->text().isEmpty()) {
    ShowMessage(this, Text(IDS_ENTER_NAME), MessageIcon::Exclamation);
    name->setFocus();
    return;
  }
  if (TakeValues()) done(IDOK);
}

bool CItemEditDlg::TakeValues() {
  if (item == nullptr) return true;
  std::string name = Item<QLineEdit>(IDC_NAME)->text().toStdString();
  if (Location* place = EditedPlace()) {
    place->name = name;
    if (!TakePosition(*place)) return false;
  }
  if (Task* task = EditedTask()) {
    task->text = name;
    if (chosenKeys_) task->locationKeys = *chosenKeys_;
    std::optional<int> range = LeadingInteger(rangeBox->currentText().toStdString());
    if (!range) return Refuse(*rangeBox, Translated(ENTER_INTEGER));
    const int lowRange = RangeToShown(MIN_RANGE, units);
    const int highRange = RangeToShown(MAX_RANGE, units);
    if (*range < lowRange || *range > highRange) {
      return Refuse(*rangeBox, BetweenMessage(lowRange, highRange));
    }
    task->range = RangeFromShown(*range, units);
    std::optional<double> speed = LeadingNumber(speedBox->currentText().toStdString());
    if (!speed) return Refuse(*speedBox, Translated(ENTER_NUMBER));
    const double whole = std::trunc(*speed);
    const int lowSpeed = ShownSpeedLimit(MIN_SPEED_LIMIT, units);
    const int highSpeed = ShownSpeedLimit(MAX_SPEED_LIMIT, units);
    if (whole < lowSpeed || whole > highSpeed) {
      return Refuse(*speedBox, BetweenMessage(lowSpeed, highSpeed));
    }
    // A speed shown rounded and left alone keeps its exact value.
    if (speedBox->currentText() != shownSpeed_) task->speedLimit = SpeedFromShown(*speed, units);
  }
  item->comment = Item<QPlainTextEdit>(IDC_COMMENT)->toPlainText().toStdString();
  return true;
}

// Untouched, the field gives the position it was shown with, not its rounded
// text. A refusal selects the part at fault.
bool CItemEditDlg::TakePosition(Location& place) {
  auto* field = Item<QLineEdit>(IDC_POSITION);
  std::optional<GeoPosition> position = shownPosition_;
  if (!position || field->text() != shownText_) {
    std::string text = field->text().toStdString();
    CoordinateReading reading = ParseCoordinates(text);
    if (!reading.Accepted()) {
      Refuse(*field, PositionProblemMessage(reading.problem));
      const PositionProblem& problem = reading.problem;
      if (!problem.part.empty() && problem.offset + problem.part.size() <= text.size()) {
        field->setSelection(static_cast<int>(QString::fromStdString(text.substr(0, problem.offset)).size()),
                            static_cast<int>(QString::fromStdString(problem.part).size()));
      }
      return false;
    }
    position = reading.position;
  }
  place.latitude = position->latitude;
  place.longitude = position->longitude;
  return true;
}

bool CItemEditDlg::Refuse(QWidget& control, const QString& message) {
  ShowMessage(this, message, MessageIcon::Exclamation);
  control.setFocus();
  return false;
}

void CItemEditDlg::EditCommentFullScreen() {
  auto* comment = Item<QPlainTextEdit>(IDC_COMMENT);
  ExpandedTextEditor editor(Item<QLabel>(IDC_COMMENT_LABEL)->text(), comment->toPlainText(), this);
  if (editor.exec() == QDialog::Accepted) comment->setPlainText(editor.Text());
}

}  // namespace tovrik
