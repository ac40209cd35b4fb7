#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace tovrik {

// A long text edited on the whole screen, with OK and Cancel soft keys: a
// handset's small comment field opens here.
class ExpandedTextEditor : public QDialog {
  Q_OBJECT

 public:
  ExpandedTextEditor(const QString& title, const QString& text, QWidget* parent);
  QString Text() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPlainTextEdit* edit_;
};

}  // namespace tovrik
