#pragma once

#include <string>
#include <vector>

#include "ui/select_dlg.h"

namespace tovrik {

class Store;

// The place manager: the places as one list without check boxes, from which
// places are edited (a tap, or "Редактировать место" on tap-and-hold) or
// deleted ("Удалить место", every selected place, without asking). Changes go
// to the store at once, under the GPS worker's lock, since the worker reads
// the places meanwhile.
class CLocationsDlg : public CSelectDlg {
  Q_OBJECT

 public:
  CLocationsDlg(Store& store, QWidget* parent = nullptr);

  // Why changes did not reach the file, one line each; empty when all did.
  // The caller tells the user.
  const std::vector<std::string>& StoreProblems() const { return storeProblems_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override { done(IDOK); }

 private:
  void EditPlace();
  void DeletePlaces();
  void Note(bool written);

  Store& store_;
  std::vector<std::string> storeProblems_;
};

}  // namespace tovrik
