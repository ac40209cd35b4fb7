/*
 * Builds a modal Yes/No question and reduces its outcome to a bool in which anything but Yes
 * counts as No.
 */
#include "ui/confirm.h"

#include <QMessageBox>
#include <QPushButton>

#include "res/resource_ids.h"
#include "res/string_table.h"

namespace tovrik {
namespace {

constexpr const char* YES_TEXT = QT_TRANSLATE_NOOP("Tovrik", "Да");
constexpr const char* NO_TEXT = QT_TRANSLATE_NOOP("Tovrik", "Нет");

}  // namespace

// The box is returned set up but not shown; the caller owns it and runs it.
std::unique_ptr<QMessageBox> MakeQuestion(QWidget* parent, const QString& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                           Text(IDS_APPLICATION_TITLE), text,
                                           QMessageBox::Yes | QMessageBox::No, parent);
  // With automatic detection, a question containing something like <b> would be rendered as markup
  // instead of shown literally.
  box->setTextFormat(Qt::PlainText);
  box->button(QMessageBox::Yes)->setText(Translated(YES_TEXT));
  box->button(QMessageBox::No)->setText(Translated(NO_TEXT));
  box->setDefaultButton(QMessageBox::No);
  // Escape and closing the window answer No too.
  box->setEscapeButton(QMessageBox::No);
  return box;
}

bool AskYesNo(QWidget* parent, const QString& text) {
  std::unique_ptr<QMessageBox> box = MakeQuestion(parent, text);
  // A quit while the box is open ends it with no button: 0, not Yes.
  return box->exec() == QMessageBox::Yes;
}

}  // namespace tovrik
