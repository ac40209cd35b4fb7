#include "ui/expanded_text_editor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "res/menus.h"
#include "res/resource_ids.h"
#include "ui/soft_key_bar.h"

namespace tovrik {

ExpandedTextEditor::ExpandedTextEditor(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), edit_(new QPlainTextEdit(text, this)) {
  setWindowTitle(parent != nullptr ? parent->windowTitle() : title);
  // A window does not take its parent's font by itself: keep the dialog's.
  if (parent != nullptr) setFont(parent->font());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel(title, this);
  heading->setContentsMargins(4, 4, 4, 0);
  layout->addWidget(heading);
  layout->addWidget(edit_, 1);
  auto* keys = new SoftKeyBar(
      *FindMenuBar(IDR_DIALOG_MENU_BAR), this,
      [this](int command) { done(command == IDOK ? Accepted : Rejected); }, [](QMenu&) {});
  QFont bold = font();
  bold.setBold(true);
  keys->setFont(bold);
  layout->addWidget(keys);
  setWindowState(Qt::WindowMaximized);
  edit_->moveCursor(QTextCursor::End);
}

QString ExpandedTextEditor::Text() const { return edit_->toPlainText(); }

// The back key corrects typing here as in every dialog's fields: a character
// at a time, and only once the text is empty does it cancel.
void ExpandedTextEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape && event->key() != Qt::Key_Back) {
    QDialog::keyPressEvent(event);
  } else if (edit_->toPlainText().isEmpty()) {
    reject();
  } else {
    edit_->textCursor().deletePreviousChar();
  }
}

}  // namespace tovrik
