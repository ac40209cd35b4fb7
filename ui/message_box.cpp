/*
 * Shows a modal message and returns once the user has closed it; only Exclamation brings an icon.
 */
#include "ui/message_box.h"

#include <QMessageBox>

#include "res/resource_ids.h"
#include "res/string_table.h"

namespace tovrik {

void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                  Text(IDS_APPLICATION_TITLE), text, QMessageBox::Ok,
                  parent);
  box.exec();
}

}  // namespace tovrik
