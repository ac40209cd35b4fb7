#pragma once

#include <QString>

class QWidget;

namespace tovrik {

enum class MessageIcon { None, Exclamation };

// A message box with the application title as its caption and an OK button.
void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon);

}  // namespace tovrik
