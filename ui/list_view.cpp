/*
 * Gives the items of a QListWidget optional check boxes and a 64-bit number each. Whether a list
 * has boxes is kept as a dynamic property on the list itself: SetCheckBoxes sets it and changes
 * the items already there, and InsertListItem reads it for later ones. IsOnCheckBox has the style
 * work out where the box lies.
 */
#include "ui/list_view.h"

#include <QStyle>
#include <QStyleOptionViewItem>

namespace tovrik {
namespace {

constexpr const char* CHECK_BOXES_PROPERTY = "tovrikCheckBoxes";
constexpr int ITEM_DATA_ROLE = Qt::UserRole;

void ShowCheckBox(QListWidgetItem& item, bool shown) {
  if (shown) {
    item.setFlags(item.flags() | Qt::ItemIsUserCheckable);
    // An item that has a check state keeps it, so calling SetCheckBoxes(list, true) again does not
    // clear the ticks.
    if (!item.data(Qt::CheckStateRole).isValid()) item.setCheckState(Qt::Unchecked);
  } else {
    item.setFlags(item.flags() & ~Qt::ItemIsUserCheckable);
    // Clearing the flag is not enough: Qt's delegate draws a box as long as this role holds a
    // value.
    item.setData(Qt::CheckStateRole, QVariant());
  }
}

}  // namespace

void SetCheckBoxes(QListWidget& list, bool shown) {
  list.setProperty(CHECK_BOXES_PROPERTY, shown);
  for (int row = 0; row < list.count(); ++row) ShowCheckBox(*list.item(row), shown);
}

QListWidgetItem* InsertListItem(QListWidget& list, int row, const QString& text, qint64 data) {
  auto* item = new QListWidgetItem(text);
  SetItemData(*item, data);
  ShowCheckBox(*item, list.property(CHECK_BOXES_PROPERTY).toBool());
  list.insertItem(row, item);
  return item;
}

qint64 ItemData(const QListWidgetItem& item) { return item.data(ITEM_DATA_ROLE).toLongLong(); }

void SetItemData(QListWidgetItem& item, qint64 data) { item.setData(ITEM_DATA_ROLE, data); }

bool IsChecked(const QListWidgetItem& item) { return item.checkState() == Qt::Checked; }

void SetChecked(QListWidgetItem& item, bool checked) {
  item.setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool IsOnCheckBox(const QListWidget& list, const QListWidgetItem& item, QPoint point) {
  if (!(item.flags() & Qt::ItemIsUserCheckable)) return false;
  QStyleOptionViewItem option;
  option.initFrom(&list);
  option.rect = list.visualItemRect(&item);
  option.features = QStyleOptionViewItem::HasCheckIndicator;
  option.font = list.font();
  QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
  return box.contains(point);
}

}  // namespace tovrik
