/*
 * Lets the user tick places and gives back their keys. The caller fills `entries` before the
 * dialog runs, OnInitDialog makes rows of them, and AddNewPlace adds to both. OnOK copies the
 * ticks back into `entries`, so TickedKeys reflects the user's choice only after that.
 */
#include "ui/select_dlg.h"

#include <QLabel>
#include <algorithm>

#include "res/string_table.h"
#include "ui/device_class.h"
#include "ui/list_view.h"
#include "ui/message_box.h"
#include "ui/place_book.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

// Where the list sits under the heading, and the gap above the button under
// it, in device pixels.
constexpr int LIST_TOP = 26;
constexpr int BUTTON_GAP = 2;

}  // namespace

CSelectDlg::CSelectDlg(QWidget* parent)
    : CSmartphoneDialog(isSmartphone ? IDD_SELECT_SMARTPHONE : IDD_SELECT_POCKETPC, parent) {}

bool CSelectDlg::OnInitDialog() {
  CSmartphoneDialog::OnInitDialog();
  placeList = Item<CTasksListCtrl>(IDC_PLACE_LIST);
  InitListView(*placeList, IDR_PLACE_POPUP_MENU);
  Item<QLabel>(IDC_SELECT_HEADING)->setFont(boldFont);
  placeList->SetEmptyText(Text(IDS_NO_PLACES_YET));
  for (const ListEntry& entry : entries) {
    // The row comes from entry.item, but OnOK finds rows by index in `entries`, so the two numbers
    // must agree.
    QListWidgetItem* item = InsertListItem(*placeList, entry.item, entry.text, entry.key);
    if (entry.state == ListEntry::SELECTED) SetChecked(*item, true);
  }
  // AddNewPlace dereferences `places`, so the button appears only when there is a place book.
  if (places != nullptr) {
    GetDlgItem(ID_NEW_PLACE)->show();
    OnCommand(ID_NEW_PLACE, [this] { AddNewPlace(true); });
  }
  return true;
}

void CSelectDlg::AddNewPlace(bool ticked) {
  std::optional<ListEntry> added = places->AddPlace(this);
  if (!added) return;
  // AddPlace numbered the entry by its position in the table; here it must be the row. With three
  // entries the new one gets row 3, so this has to precede push_back.
  added->item = static_cast<int>(entries.size());
  added->state = ticked ? ListEntry::SELECTED : 0;
  entries.push_back(*added);
  QListWidgetItem* item = InsertListItem(*placeList, added->item, added->text, added->key);
  if (ticked) SetChecked(*item, true);
  placeList->setCurrentItem(item);
}

KeySet CSelectDlg::TickedKeys() const {
  KeySet keys;
  for (const ListEntry& entry : entries) {
    if (entry.state == ListEntry::SELECTED) keys.Insert(entry.key);
  }
  return keys;
}

// The list fills the client area under the heading, one pixel beyond each side
// so that its frame does not show there; a heading that wraps pushes it down.
void CSelectDlg::OnSize(int cx, int cy) {
  if (placeList == nullptr) return;
  // QRect::bottom() is the last row inside the heading: with a bottom of 23 the list may start at
  // 25, leaving row 24 free.
  int top = std::max(Metrics().Pixels(LIST_TOP), GetDlgItem(IDC_SELECT_HEADING)->geometry().bottom() + 2);
  int bottom = cy;
  QWidget* newPlace = GetDlgItem(ID_NEW_PLACE);
  if (newPlace != nullptr && !newPlace->isHidden()) {
    QRect button = newPlace->geometry();
    int gap = Metrics().Pixels(BUTTON_GAP);
    // The corner is the button's last pixel: with cx 240 and a gap of 2 it lands in column 237,
    // leaving 238 and 239 free.
    button.moveBottomRight(QPoint(cx - gap - 1, cy - gap - 1));
    newPlace->setGeometry(button);
    bottom = button.top() - gap;
  }
  placeList->setGeometry(-1, top, cx + 2, bottom - top);
}

void CSelectDlg::OnOK() {
  // The dialog closes only with at least one tick. Without any it stays open after the message,
  // though `entries` has already taken over the cleared states.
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
