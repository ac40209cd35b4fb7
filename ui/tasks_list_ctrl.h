#pragma once

#include <QListWidget>

namespace tovrik {

// The list of tasks and of places. A tap selects exactly the tapped item (a tap
// on an item already selected keeps the selection, a tap on empty space clears
// it); Up on the first item and Down on the last leave the list for the
// previous or next control.
class CTasksListCtrl : public QListWidget {
  Q_OBJECT

 public:
  explicit CTasksListCtrl(QWidget* parent = nullptr);

  // The first selected item's row, or -1.
  int FirstSelectedRow() const;
  // The line the list shows while it has no items; none by default.
  void SetEmptyText(const QString& text);
  QString EmptyText() const { return emptyText_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString emptyText_;
};

}  // namespace tovrik
