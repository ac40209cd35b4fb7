#pragma once

#include <QLineEdit>
#include <QString>

namespace tovrik {

// The field of a place's position (or of a task's places). A text it is given
// shows from its start, the latitude first, however narrow the field; the
// first key then edits at the end, as in any field given a text: the
// handset's Back key deletes the last character, typing appends. A click
// puts the cursor where it lands.
class CPositionEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CPositionEdit(QWidget* parent = nullptr);

  void ShowFromStart(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool showsStart_ = false;  // the cursor waits at the start for the first key
};

}  // namespace tovrik
