/*
 * Shows the places found for an import as a list with check boxes, and the skipped lines under it
 * when there are any. The caller fills the entries before the dialog initialises, since both lists
 * and their counts are built then. Row i stands for entry i throughout, which is how the ticks
 * find their way back on OK.
 */
#include "ui/import_places_dlg.h"

#include <QLabel>
#include <algorithm>

#include "res/translated.h"
#include "ui/device_class.h"
#include "ui/list_view.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

constexpr const char* DUPLICATE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "%1 (уже есть)");
constexpr const char* HEADING_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Найдено мест: %1");
constexpr const char* SKIPPED_HEADING_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Пропущено: %1");

// Gaps of the layout, in device pixels.
constexpr int GAP = 2;

// The mark is for display only; the entry's own name stays as it was.
QString EntryText(const ImportEntry& entry) {
  if (!entry.duplicate) return entry.name;
  return Translated(DUPLICATE_TEXT).arg(entry.name);
}

}  // namespace

CImportPlacesDlg::CImportPlacesDlg(QWidget* parent)
    : CSmartphoneDialog(isSmartphone ? IDD_IMPORT_SMARTPHONE : IDD_IMPORT_POCKETPC, parent) {}

bool CImportPlacesDlg::OnInitDialog() {
  CSmartphoneDialog::OnInitDialog();
  placeList = Item<CTasksListCtrl>(IDC_IMPORT_LIST);
  skippedList = Item<QListWidget>(IDC_SKIPPED_LIST);
  InitListView(*placeList, 0);
  InitListView(*skippedList, 0);
  // Reasons are long: they wrap, in the regular face, rather than scroll.
  SetCheckBoxes(*skippedList, false);
  skippedList->setSelectionMode(QAbstractItemView::NoSelection);
  skippedList->setFont(normalFixedFont);
  skippedList->setWordWrap(true);
  skippedList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* heading = Item<QLabel>(IDC_IMPORT_HEADING);
  auto* skippedHeading = Item<QLabel>(IDC_SKIPPED_HEADING);
  heading->setFont(boldFont);
  skippedHeading->setFont(boldFont);
  heading->setText(Translated(HEADING_TEXT).arg(entries.size()));
  skippedHeading->setText(Translated(SKIPPED_HEADING_TEXT).arg(skipped.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    int row = static_cast<int>(i);
    // The row equals the entry's index, and OnOK relies on that: sorting or removing rows would
    // give ticks to the wrong places.
    SetChecked(*InsertListItem(*placeList, row, EntryText(entries[i]), row), entries[i].ticked);
  }
  for (int row = 0; row < skipped.size(); ++row) InsertListItem(*skippedList, row, skipped[row], row);
  skippedHeading->setVisible(!skipped.isEmpty());
  skippedList->setVisible(!skipped.isEmpty());
  return true;
}

// The places take the room under the heading; what was skipped, when
// anything was, the lower third.
void CImportPlacesDlg::OnSize(int cx, int cy) {
  // The lists are null until OnInitDialog fetches them, so an earlier resize has nothing to lay
  // out.
  if (placeList == nullptr) return;
  int gap = Metrics().Pixels(GAP);
  int top = GetDlgItem(IDC_IMPORT_HEADING)->geometry().bottom() + gap;
  int bottom = cy;
  if (!skipped.isEmpty()) {
    QWidget* heading = GetDlgItem(IDC_SKIPPED_HEADING);
    // With cy 320, top 20, a gap of 2 and a heading 16 high, the skipped list starts at 220, its
    // heading at 202, and the places end at 200.
    int listTop = cy - (cy - top) / 3;
    // Starting at -1 and being two pixels wider than the dialog puts the list's side edges just
    // outside the visible area.
    skippedList->setGeometry(-1, listTop, cx + 2, cy - listTop);
    int headingTop = listTop - gap - heading->height();
    heading->move(heading->x(), headingTop);
    bottom = headingTop - gap;
  }
  placeList->setGeometry(-1, top, cx + 2, bottom - top);
}

void CImportPlacesDlg::OnOK() {
  // Ticks are copied back only here; until OK, `entries` keeps the values the caller set.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    QListWidgetItem* item = placeList->item(static_cast<int>(i));
    // An entry without a row counts as not ticked.
    entries[i].ticked = item != nullptr && IsChecked(*item);
  }
  done(IDOK);
}

}  // namespace tovrik
