#pragma once

#include <QLineEdit>

namespace tovrik {

// A single-line edit that capitalises the first letter typed into it, as
// names and task texts start.
class CapEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CapEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tovrik
