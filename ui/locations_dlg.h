#pragma once

#include <string>
#include <vector>

#include "ui/select_dlg.h"

namespace tovrik {

// The place manager: the places as one list without check boxes, from which
// places are edited (a tap, or "Редактировать место" on tap-and-hold), made
// ("Новое место...") or deleted ("Удалить место" or the Delete key, every
// selected place, after a yes/no question that says how many tasks use them).
// Changes go through the place book at once.
class CLocationsDlg : public CSelectDlg {
  Q_OBJECT

 public:
  CLocationsDlg(PlaceBook& book, QWidget* parent = nullptr);

  // Why changes did not reach the file, one line each; empty when all did.
  // The caller tells the user.
  const std::vector<std::string>& StoreProblems() const { return storeProblems_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override { done(IDOK); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EditPlace();
  void DeletePlaces();
  bool ConfirmDeletion(const std::vector<std::size_t>& positions);
  void Note(bool written);

  PlaceBook& book_;
  std::vector<std::string> storeProblems_;
};

}  // namespace tovrik
