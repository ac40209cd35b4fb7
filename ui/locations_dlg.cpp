#include "ui/locations_dlg.h"

#include <QLabel>
#include <mutex>

#include "gps/gps_worker.h"
#include "res/string_table.h"
#include "store/store.h"
#include "ui/item_edit_dlg.h"
#include "ui/list_view.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {

CLocationsDlg::CLocationsDlg(Store& store, QWidget* parent) : CSelectDlg(parent), store_(store) {
  OnCommand(ID_EDIT_PLACE, [this] { EditPlace(); });
  OnCommand(ID_DELETE_PLACE, [this] { DeletePlaces(); });
}

bool CLocationsDlg::OnInitDialog() {
  CSelectDlg::OnInitDialog();
  SetCheckBoxes(*placeList, false);
  Item<QLabel>(IDC_SELECT_HEADING)->setText(QString::fromUtf8(LoadString(IDS_PLACES)));
  BindListContextMenu(*placeList);
  connect(placeList, &QListWidget::itemClicked, this, [this] { EditPlace(); });
  return true;
}

void CLocationsDlg::EditPlace() {
  QList<QListWidgetItem*> selected = placeList->selectedItems();
  if (selected.size() != 1) return;
  int row = placeList->row(selected.front());
  Location place = store_.Locations().At(row);
  CItemEditDlg editor(CItemEditDlg::PLACE_MODE, this);
  editor.item = &place;
  if (editor.DoModal() != IDOK) return;
  bool nameChanged = place.name != store_.Locations().At(row).name;
  {
    std::lock_guard lock(gpsWorkerLock);
    Location& stored = store_.Locations().At(row);
    stored = place;
    Note(store_.Locations().Update(stored));
  }
  if (nameChanged) placeList->item(row)->setText(QString::fromStdString(place.name));
}

// From the last item up, so list rows and table positions stay equal.
void CLocationsDlg::DeletePlaces() {
  placeList->setUpdatesEnabled(false);
  for (int row = placeList->count() - 1; row >= 0; --row) {
    if (!placeList->item(row)->isSelected()) continue;
    delete placeList->takeItem(row);
    std::lock_guard lock(gpsWorkerLock);
    Note(store_.UnbindLocation(store_.Locations().At(row)));
    Note(store_.Locations().Remove(row));
  }
  placeList->setUpdatesEnabled(true);
}

void CLocationsDlg::Note(bool written) {
  if (!written) storeProblems_.push_back(store_.Problem());
}

}  // namespace tovrik
