#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "domain/key_set.h"
#include "ui/smartphone_dialog.h"

namespace tovrik {

class CTasksListCtrl;
class PlaceBook;

// One place of the selection: its list item number, name, key and state.
struct ListEntry {
  static constexpr int SELECTED = 2;  // state and state mask of a ticked place

  int item = 0;
  QString text;
  std::uint32_t key = 0;
  int state = 0;
  int stateMask = SELECTED;
};

// Lets the user tick the places a task is bound to. The caller fills
// `entries` (one per place, in table order; a ticked one with state SELECTED);
// after OK every entry's state says whether its place was ticked. OK needs at
// least one ticked place. Given the place book, "Новое место..." makes a
// place on the way, which joins the list ticked.
class CSelectDlg : public CSmartphoneDialog {
  Q_OBJECT

 public:
  explicit CSelectDlg(QWidget* parent = nullptr);

  std::vector<ListEntry> entries;
  CTasksListCtrl* placeList = nullptr;
  PlaceBook* places = nullptr;

  // The keys of the entries ticked at OK.
  KeySet TickedKeys() const;

 protected:
  bool OnInitDialog() override;
  void OnSize(int cx, int cy) override;
  void OnOK() override;
  // A new place made here; the list and `entries` take it as `ticked` says.
  void AddNewPlace(bool ticked);
};

// The entries of every place of `locations`, in table order, none ticked.
template <typename Locations>
std::vector<ListEntry> PlaceEntries(const Locations& locations) {
  std::vector<ListEntry> entries;
  int item = 0;
  for (const auto& place : locations) {
    entries.push_back({item++, QString::fromStdString(place.name), place.key, 0, ListEntry::SELECTED});
  }
  return entries;
}

}  // namespace tovrik
