#pragma once

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace tovrik {

// Asks `text` as a question with "Да" and "Нет", "Нет" chosen by default, the
// application title as caption; true only when the user answered "Да".
// Closing the box, Escape, or the end of the event loop (a quit while it is
// open) all answer "Нет". `text` is shown as plain text, never as markup.
bool AskYesNo(QWidget* parent, const QString& text);

// The box AskYesNo runs, not yet shown.
std::unique_ptr<QMessageBox> MakeQuestion(QWidget* parent, const QString& text);

}  // namespace tovrik
