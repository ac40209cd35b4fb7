#pragma once

#include <QListWidget>
#include <cstdint>

namespace tovrik {

// Whether `list` shows a check box in front of every item, present and future.
void SetCheckBoxes(QListWidget& list, bool shown);
// Inserts an item at `row` carrying `data` as its item data; it gets a clear
// check box when the list shows them.
QListWidgetItem* InsertListItem(QListWidget& list, int row, const QString& text, qint64 data);
qint64 ItemData(const QListWidgetItem& item);
void SetItemData(QListWidgetItem& item, qint64 data);
bool IsChecked(const QListWidgetItem& item);
void SetChecked(QListWidgetItem& item, bool checked);
// Whether `point` (viewport coordinates) lies on the check box of `item`.
bool IsOnCheckBox(const QListWidget& list, const QListWidgetItem& item, QPoint point);

}  // namespace tovrik
