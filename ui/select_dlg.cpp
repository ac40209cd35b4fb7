#include "ui/select_dlg.h"

#include <QLabel>
#include <algorithm>

#include "res/string_table.h"
#include "ui/device_class.h"
#include "ui/list_view.h"
#include "ui/message_box.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

// Where the list sits under the heading, in device pixels.
constexpr int LIST_TOP = 26;

}  // namespace

CSelectDlg::CSelectDlg(QWidget* parent)
    : CSmartphoneDialog(isSmartphone ? IDD_SELECT_SMARTPHONE : IDD_SELECT_POCKETPC, parent) {}

bool CSelectDlg::OnInitDialog() {
  CSmartphoneDialog::OnInitDialog();
  placeList = Item<CTasksListCtrl>(IDC_PLACE_LIST);
  InitListView(*placeList, IDR_PLACE_POPUP_MENU);
  Item<QLabel>(IDC_SELECT_HEADING)->setFont(boldFont);
  for (const ListEntry& entry : entries) {
    InsertListItem(*placeList, entry.item, entry.text, entry.key);
  }
  return true;
}

// The list fills the client area under the heading, one pixel beyond each side
// so that its frame does not show there; a heading that wraps pushes it down.
void CSelectDlg::OnSize(int cx, int cy) {
  if (placeList == nullptr) return;
  int top = std::max(Metrics().Pixels(LIST_TOP), GetDlgItem(IDC_SELECT_HEADING)->geometry().bottom() + 2);
  placeList->setGeometry(-1, top, cx + 2, cy - top);
}

void CSelectDlg::OnOK() {
  bool anyTicked = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    QListWidgetItem* item = placeList->item(static_cast<int>(i));
    bool ticked = item != nullptr && IsChecked(*item);
    entries[i].stateMask = ListEntry::SELECTED;
    entries[i].state = ticked ? ListEntry::SELECTED : 0;
    anyTicked = anyTicked || ticked;
  }
  if (anyTicked) {
    done(IDOK);
  } else {
    ShowMessage(this, Text(IDS_CHOOSE_PLACE), MessageIcon::None);
  }
}

}  // namespace tovrik
