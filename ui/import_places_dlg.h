#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "domain/geo_position.h"
#include "ui/smartphone_dialog.h"

class QListWidget;

namespace tovrik {

class CTasksListCtrl;

// A place a file offers, and whether it is to be added.
struct ImportEntry {
  QString name;
  GeoPosition position;
  bool duplicate = false;  // the same name is stored within DUPLICATE_DISTANCE_M
  bool ticked = true;
};

// The preview of an import: the places found in a file with check boxes, and
// below them what was skipped, one line each (where and why). The caller
// fills `entries` and `skipped`; after OK each entry's `ticked` says whether
// its place is to be added.
class CImportPlacesDlg : public CSmartphoneDialog {
  Q_OBJECT

 public:
  explicit CImportPlacesDlg(QWidget* parent = nullptr);

  std::vector<ImportEntry> entries;
  QStringList skipped;
  CTasksListCtrl* placeList = nullptr;
  QListWidget* skippedList = nullptr;

 protected:
  bool OnInitDialog() override;
  void OnSize(int cx, int cy) override;
  void OnOK() override;
};

}  // namespace tovrik
