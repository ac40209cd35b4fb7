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
  Item<QLabel>(IDC_SELECT_HEADING)->setText(Text(IDS_PLACES));
  BindListContextMenu(*placeList);
  connect(placeList, &QListWidget::itemClicked, this, [this] { EditPlace(); });
  return true;
}

void CLocationsDlg::EditPlace() {
  QList<QListWidgetItem*> selected = placeList->selectedItems();
  if (selected.size() != 1) return;
  std::size_t row = static_cast<std::size_t>(placeList->row(selected.front()));
  if (row >= store_.Locations().Size()) return;
  Location place = store_.Locations().At(row);
  CItemEditDlg editor(CItemEditDlg::PLACE_MODE, this);
  editor.item = &place;
  if (editor.DoModal() != IDOK) return;
  std::string name;
  {
    std::lock_guard lock(gpsWorkerLock);
    Location& stored = store_.Locations().At(row);
    Note(store_.Locations().Update(stored, place));
    name = stored.name;
  }
  selected.front()->setText(QString::fromStdString(name));
}

// From the last item up, so list rows and table positions stay equal. A place
// the file keeps stays in the list too.
void CLocationsDlg::DeletePlaces() {
  placeList->setUpdatesEnabled(false);
  for (int row = placeList->count() - 1; row >= 0; --row) {
    auto position = static_cast<std::size_t>(row);
    if (!placeList->item(row)->isSelected() || position >= store_.Locations().Size()) continue;
    bool removed;
    {
      std::lock_guard lock(gpsWorkerLock);
      std::size_t before = store_.Locations().Size();
      Note(store_.RemoveLocation(position));
      removed = store_.Locations().Size() < before;
    }
    if (removed) delete placeList->takeItem(row);
  }
  placeList->setUpdatesEnabled(true);
}

void CLocationsDlg::Note(bool written) {
  if (!written) storeProblems_.push_back(store_.Problem());
}

}  // namespace tovrik
