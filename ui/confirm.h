#pragma once

#include <QString>

class QWidget;

namespace tovrik {

// Asks a yes/no question in a box with the application title as its caption;
// No is the default, so Enter alone never destroys anything. True for Yes.
bool AskYesNo(QWidget* parent, const QString& text);

}  // namespace tovrik
