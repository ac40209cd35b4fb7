#pragma once

#include "domain/display_units.h"
#include "domain/stored_record.h"
#include "ui/smartphone_dialog.h"

class QComboBox;

namespace tovrik {

class Location;
class Task;

// Edits one place or one task in place. The caller hands over the record,
// runs the dialog and, after OK, stores the record; the dialog never touches
// the store.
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

  QComboBox* rangeBox = nullptr;
  QComboBox* speedBox = nullptr;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  Location* EditedPlace() const;
  Task* EditedTask() const;
  void ShowUnits();
  void FillLists();
  void PlaceValues();
  // Takes the fields into the record; false (after telling the user and
  // focusing the control) when one does not pass its check.
  bool TakeValues();
  bool Refuse(QWidget& control, const QString& message);
  void EditCommentFullScreen();

  QString shownSpeed_;  // the speed limit as first shown
};

}  // namespace tovrik
