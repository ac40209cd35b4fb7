#pragma once

#include <optional>

#include "domain/display_units.h"
#include "domain/geo_position.h"
#include "domain/key_set.h"
#include "domain/stored_record.h"
#include "ui/smartphone_dialog.h"

class QComboBox;

namespace tovrik {

class Location;
class PlaceBook;
class Task;

// Edits one place or one task in place. The caller hands over the record,
// runs the dialog and, after OK, stores the record; the dialog itself never
// writes it.
//
// A place's position can be typed in any form ParseCoordinates reads; as long
// as nothing is typed, the position shown is the one kept, to the last digit.
// A task's places are shown by name and chosen with the button beside them,
// in the place picker (which can make a new place on the way).
class CItemEditDlg : public CSmartphoneDialog {
  Q_OBJECT

 public:
  static constexpr int PLACE_MODE = 0;
  static constexpr int TASK_MODE = 1;

  static constexpr int MIN_RANGE = 1;
  static constexpr int MAX_RANGE = 10000;
  static constexpr int MIN_SPEED_LIMIT = 1;
  static constexpr int MAX_SPEED_LIMIT = 1000;

  CItemEditDlg(int mode, QWidget* parent = nullptr);

  // The record edited: a Location in place mode, a Task in task mode. Set
  // before running; without it nothing is exchanged.
  StoredRecord* item = nullptr;
  const int mode;
  // The units ranges and speeds are shown and typed in; the record keeps
  // metres and km/h.
  UnitSystem units = DisplayUnits();

  // The places: names and the picker in task mode, the current position in
  // place mode. Without it a task's places cannot be shown or chosen.
  PlaceBook* places = nullptr;
  // A new place at the current position: the field starts with the latest fix
  // (empty, with a hint, before any) and follows the fixes until typed in.
  bool followsFix = false;

  QComboBox* rangeBox = nullptr;
  QComboBox* speedBox = nullptr;

 protected:
  bool OnInitDialog() override;
  QWidget* CreateControl(const ControlTemplate& control, QWidget* parent) override;
  void OnOK() override;

 private:
  Location* EditedPlace() const;
  Task* EditedTask() const;
  void ShowUnits();
  void FillLists();
  void PlaceValues();
  void InitPositionControls();
  void ShowPositionHelp();
  void ShowPosition(std::optional<GeoPosition> position);
  void OnFixArrived(GeoPosition position);
  void UseCurrentPosition();
  void ChoosePlaces();
  void ShowPlaceNames(const KeySet& keys);
  // Takes the typed (or kept) position into the place; false after telling why not.
  bool TakePosition(Location& place);
  // Takes the fields into the record; false (after telling the user and
  // focusing the control) when one does not pass its check.
  bool TakeValues();
  bool Refuse(QWidget& control, const QString& message);
  void EditCommentFullScreen();

  QString shownSpeed_;  // the speed limit as first shown
  std::optional<GeoPosition> shownPosition_;  // the position the field shows untouched
  QString shownText_;
  std::optional<KeySet> chosenKeys_;  // the task's places once picked
};

}  // namespace tovrik
