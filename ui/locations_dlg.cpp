/*
 * Runs the place manager on top of CSelectDlg, without that dialog's check boxes. A tap edits a
 * copy of the selected place and a deletion takes the selected rows; both go through the place
 * book at once, so OK has nothing left to store. List rows serve as positions in the store's
 * table, so the two must stay in step. Reasons for failed writes gather in storeProblems_ while
 * the work goes on.
 */
#include "ui/locations_dlg.h"

#include <QKeyEvent>
#include <QLabel>

#include "res/string_table.h"
#include "store/store.h"
#include "ui/confirm.h"
#include "ui/item_edit_dlg.h"
#include "ui/list_view.h"
#include "ui/place_book.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {

CLocationsDlg::CLocationsDlg(PlaceBook& book, QWidget* parent) : CSelectDlg(parent), book_(book) {
  // Must be set before the dialog runs: CSelectDlg::OnInitDialog shows the button for a new place
  // only when it finds a place book here.
  places = &book;
  OnCommand(ID_EDIT_PLACE, [this] { EditPlace(); });
  OnCommand(ID_DELETE_PLACE, [this] { DeletePlaces(); });
}

bool CLocationsDlg::OnInitDialog() {
  CSelectDlg::OnInitDialog();
  SetCheckBoxes(*placeList, false);
  Item<QLabel>(IDC_SELECT_HEADING)->setText(Text(IDS_PLACES));
  BindListContextMenu(*placeList);
  connect(placeList, &QListWidget::itemClicked, this, [this] { EditPlace(); });
  // Unticked, because SetChecked would store a check state and so draw a box in this list.
  OnCommand(ID_NEW_PLACE, [this] { AddNewPlace(false); });
  placeList->installEventFilter(this);
  return true;
}

bool CLocationsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == placeList && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    DeletePlaces();
    return true;
  }
  return CSelectDlg::eventFilter(watched, event);
}

void CLocationsDlg::EditPlace() {
  QList<QListWidgetItem*> selected = placeList->selectedItems();
  if (selected.size() != 1) return;
  std::size_t row = static_cast<std::size_t>(placeList->row(selected.front()));
  Store& store = book_.GetStore();
  if (row >= store.Locations().Size()) return;
  // The editor works on this copy, so cancelling leaves the table untouched.
  Location place = store.Locations().At(row);
  CItemEditDlg editor(CItemEditDlg::PLACE_MODE, this);
  editor.item = &place;
  editor.places = &book_;
  if (editor.DoModal() != IDOK) return;
  Note(book_.UpdatePlace(row, place));
  // The name is read back from the table rather than from the copy, so the row shows what the
  // store holds after a failed update too.
  selected.front()->setText(QString::fromStdString(store.Locations().At(row).name));
}

// From the last item up, so list rows and table positions stay equal. A place
// the file keeps stays in the list too.
void CLocationsDlg::DeletePlaces() {
  std::vector<std::size_t> positions;
  for (int row = placeList->count() - 1; row >= 0; --row) {
    auto position = static_cast<std::size_t>(row);
    if (placeList->item(row)->isSelected() && position < book_.GetStore().Locations().Size()) {
      positions.push_back(position);
    }
  }
  // With rows 1 and 3 selected, positions is 3, 1: removing 3 leaves 1 where it was, while
  // removing 1 first would move 3 to 2.
  if (positions.empty() || !ConfirmDeletion(positions)) return;
  placeList->setUpdatesEnabled(false);
  for (std::size_t position : positions) {
    std::size_t before = book_.GetStore().Locations().Size();
    Note(book_.RemovePlace(position));
    // The table's size decides whether the row goes; the result of RemovePlace only feeds the list
    // of problems. takeItem gives up ownership, hence the delete.
    if (book_.GetStore().Locations().Size() < before) delete placeList->takeItem(static_cast<int>(position));
  }
  placeList->setUpdatesEnabled(true);
}

// Names the place when there is one, and says how many tasks lose it.
bool CLocationsDlg::ConfirmDeletion(const std::vector<std::size_t>& positions) {
  int tasks = book_.TasksUsing(positions);
  QString question;
  if (positions.size() == 1) {
    QString name = QString::fromStdString(book_.GetStore().Locations().At(positions.front()).name);
    // The two-argument arg fills both markers in one pass, so a place name containing "%2" is not
    // mistaken for the second marker.
    question = tasks == 0 ? Text(IDS_DELETE_PLACE).arg(name) : Text(IDS_DELETE_PLACE_IN_USE).arg(name, QString::number(tasks));
  } else {
    auto count = static_cast<qulonglong>(positions.size());
    question = tasks == 0 ? Text(IDS_DELETE_PLACES).arg(count) : Text(IDS_DELETE_PLACES_IN_USE).arg(QString::number(count), QString::number(tasks));
  }
  return AskYesNo(this, question);
}

void CLocationsDlg::Note(bool written) {
  if (!written) storeProblems_.push_back(book_.GetStore().Problem());
}

}  // namespace tovrik
