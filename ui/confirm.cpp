#include "ui/confirm.h"

#include <QMessageBox>

#include "res/resource_ids.h"
#include "res/string_table.h"

namespace tovrik {

bool AskYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(LoadString(IDS_APPLICATION_TITLE)), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace tovrik
